// Checks the level section records under content/sections.
//   validate_sections [CONTENT_ROOT]
// Prints one line per problem and exits 1 when there is any.
#include <cstdio>
#include <string>

#include "game/data/section_validator.h"
#include "platform/assets/resources.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
    std::fprintf(stderr, "usage: validate_sections [CONTENT_ROOT]\n");
    return argc > 2 ? 2 : 0;
  }
  if (argc == 2) platform::Resources::SetContentRoot(argv[1]);
  auto report = game::SectionValidator::ValidateContent();
  for (const auto& p : report.problems) std::fprintf(stderr, "%s\n", p.c_str());
  if (!report.ok()) {
    std::fprintf(stderr, "%zu problem(s) in %s/sections\n", report.problems.size(),
                 platform::Resources::ContentRoot().string().c_str());
    return 1;
  }
  std::printf("%zu sections OK in %s/sections\n", report.sectionCount,
              platform::Resources::ContentRoot().string().c_str());
  return 0;
}

// Checks the level sections under content/sections: the records (ids, difficulties,
// distances, every required id) and each section's road template (the path starts at the
// origin, runs towards +x, and spans exactly the section's distance; starts, customer spots).
//   validate_sections [CONTENT_ROOT]
// Prints one line per problem and exits 1 when there is any.
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/data/section_validator.h"
#include "game/ride/road/section_template.h"
#include "platform/assets/resources.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
    std::fprintf(stderr, "usage: validate_sections [CONTENT_ROOT]\n");
    return argc > 2 ? 2 : 0;
  }
  if (argc == 2) platform::Resources::SetContentRoot(argv[1]);
  auto report = game::SectionValidator::ValidateContent();
  size_t templateProblems = 0;
  for (const std::string& path : platform::Resources::List("sections", ".json")) {
    std::string error;
    auto json = platform::Resources::LoadJson(path, &error);
    std::string id = std::filesystem::path(path).stem().string();
    if (json && game::SectionTemplate::FromJson(*json, &error, id)) continue;
    if (json) {  // an unreadable file is already one of the record problems
      report.problems.push_back(error);
      ++templateProblems;
    }
  }
  for (const auto& p : report.problems) std::fprintf(stderr, "%s\n", p.c_str());
  if (!report.ok()) {
    std::fprintf(stderr, "%zu problem(s) in %s/sections (%zu in road templates)\n", report.problems.size(),
                 platform::Resources::ContentRoot().string().c_str(), templateProblems);
    return 1;
  }
  std::printf("%zu sections OK in %s/sections, records and roads\n", report.sectionCount,
              platform::Resources::ContentRoot().string().c_str());
  return 0;
}

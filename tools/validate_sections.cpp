// Checks the level sections under content/sections: the records (ids, difficulties,
// distances, every required id), each section's road template (the path starts at the
// origin, runs towards +x, and spans exactly the section's distance; starts, customer spots)
// and its props (known types, fields of the right kind and in range, vehicle addresses that
// exist, nothing that can end a ride in a noFail section, standing on the road, level where
// they must be), and that every hazard comes up on several roads.
//   validate_sections [CONTENT_ROOT]
// Prints one line per problem and exits 1 when there is any.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/data/section_validator.h"
#include "game/ride/road/section_template.h"
#include "game/ride/traffic/prop_catalog.h"
#include "platform/assets/resources.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
    std::fprintf(stderr, "usage: validate_sections [CONTENT_ROOT]\n");
    return argc > 2 ? 2 : 0;
  }
  if (argc == 2) platform::Resources::SetContentRoot(argv[1]);
  auto report = game::SectionValidator::ValidateContent();
  size_t templateProblems = 0, propProblems = 0;
  std::vector<std::shared_ptr<game::SectionTemplate>> templates;
  std::vector<game::PropCatalog::Entry> entries;
  for (const std::string& path : platform::Resources::List("sections", ".json")) {
    std::string error;
    auto json = platform::Resources::LoadJson(path, &error);
    std::string id = std::filesystem::path(path).stem().string();
    if (!json) continue;  // an unreadable file is already one of the record problems
    auto t = game::SectionTemplate::FromJson(*json, &error, id);
    if (!t) {
      report.problems.push_back(error);
      ++templateProblems;
      continue;
    }
    auto info = game::LevelInfo::FromJson(*json, &error);
    if (!info) continue;
    for (auto& p : game::PropCatalog::Check(*t, info->difficulty)) {
      report.problems.push_back(p);
      ++propProblems;
    }
    templates.push_back(t);
    entries.push_back({t.get(), info->difficulty});
  }
  for (auto& p : game::PropCatalog::CheckCoverage(entries)) {
    report.problems.push_back(p);
    ++propProblems;
  }
  for (const auto& p : report.problems) std::fprintf(stderr, "%s\n", p.c_str());
  if (!report.ok()) {
    std::fprintf(stderr, "%zu problem(s) in %s/sections (%zu in road templates, %zu in props)\n", report.problems.size(),
                 platform::Resources::ContentRoot().string().c_str(), templateProblems, propProblems);
    return 1;
  }
  std::printf("%zu sections OK in %s/sections, records, roads and props\n", report.sectionCount,
              platform::Resources::ContentRoot().string().c_str());
  return 0;
}

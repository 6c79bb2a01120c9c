#pragma once
// How one customer character looks: the values content/tuning/characters.json gives for each
// of the twenty (skin, build, hair, face, clothes, accessories). The model itself is built
// from these on the shared humanoid (characters.cpp).
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

struct CharacterLook {
  static constexpr const char* kContentPath = "tuning/characters.json";

  struct Accessory {
    std::string type;
    glm::vec4 color{1.0f};
  };

  std::string name;
  glm::vec4 skin{0.95f, 0.8f, 0.68f, 1.0f};
  glm::vec4 eyes{0.15f, 0.1f, 0.08f, 1.0f};
  float height = 1.0f;  // 1 = average
  float build = 1.0f;   // width of the body
  std::string hairStyle = "short";
  glm::vec4 hair{0.3f, 0.2f, 0.12f, 1.0f};
  std::string mouth = "smile";
  std::string topStyle = "tshirt";
  glm::vec4 top{0.3f, 0.5f, 0.9f, 1.0f};
  glm::vec4 topAccent{1.0f};
  std::string legsStyle = "trousers";
  glm::vec4 legs{0.2f, 0.25f, 0.35f, 1.0f};
  glm::vec4 shoes{0.2f, 0.15f, 0.12f, 1.0f};
  std::vector<Accessory> accessories;

  bool Has(const std::string& accessory) const;
  glm::vec4 ColorOf(const std::string& accessory, glm::vec4 fallback = glm::vec4(1.0f)) const;

  static const std::vector<std::string>& HairStyles();
  static const std::vector<std::string>& Mouths();
  static const std::vector<std::string>& TopStyles();
  static const std::vector<std::string>& LegsStyles();
  static const std::vector<std::string>& AccessoryTypes();

  // One look from its JSON entry; problems are listed (naming the entry) and keep defaults.
  static CharacterLook FromJson(const nlohmann::json& j, const std::string& where, std::vector<std::string>* problems);
  // Every look of the content file, in address order; problems are listed.
  static std::vector<CharacterLook> LoadAll(std::vector<std::string>* problems);
};

}  // namespace game

#pragma once
// The numbers of the ride's camera rig and hints, read once from content/tuning/ride_camera.json.
// The defaults are the shipped values, so a missing or damaged file (reported once, "Error - ")
// still gives the intended camera.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

struct RideCameraTuning {
  static constexpr const char* kContentPath = "tuning/ride_camera.json";

  glm::vec3 offset{-16.0f, 19.4f, -28.6f};  // rig position relative to what it frames
  float lookAhead = 0.3f;                   // seconds of the frame's x speed framed ahead
  float startZoom = 5.0f;                   // orthographic size at the start line
  float zoomOutDistance = 5.0f;             // rider x at which the start zoom-out is complete
  float zoomOutAmount = 1.0f;               // how much wider that zoom-out gets
  float speedZoom = 3.0f;                   // extra size at full speed
  float speedForFullZoom = 10.0f;           // units per second
  float smoothTime = 0.3f;
  float maxSpeed = 999.0f;
  float nearClip = 1.0f;
  float farClip = 140.0f;
  float slowFrameTime = 0.025f;     // smoothed frame time above which edge smoothing goes off
  float slowFrameCheckDelay = 1.0f; // game seconds after the start
  float hintStartX = 5.0f;          // the start hint fades once the rider is past this x
  float hintFadeTime = 1.0f;
  float brakeHintInTime = 0.25f;
  float brakeHintOutTime = 0.5f;

  // The loaded values (first call reads the file).
  static const RideCameraTuning& Get();
  // Values from JSON; unknown keys are ignored, bad ones are listed in *problems and keep
  // their defaults.
  static RideCameraTuning FromJson(const nlohmann::json& j, std::vector<std::string>* problems);
  // Forget the loaded values (tests).
  static void Reload();
};

}  // namespace game

#pragma once
// Small shared pieces of the props' looks: the blended material of soft shadows and glows,
// a node and a model helper, and the height of a section's road under a prop.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace platform {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace platform

namespace game::PropParts {

// Shared material for blob shadows (drawn blended, after the opaque world).
std::shared_ptr<platform::Material> ShadowMaterial();
// A soft round shadow of the given radii (x, z), lying on y = 0 of its object (shared per size).
std::shared_ptr<platform::Mesh> Shadow(float radiusX, float radiusZ, float alpha = 0.3f);
// The same shadow in the x-y plane facing -z, as AutoShadow lays it on the ground.
std::shared_ptr<platform::Mesh> GroundShadow(float radiusX, float radiusZ, float alpha = 0.3f);
// A shadow object under `parent` that AutoShadow keeps on the road under it every frame.
platform::GameObject* FollowingShadow(platform::Transform* parent, float radiusX, float radiusZ, float alpha = 0.3f);
// A physics layer by name (Default, with an error line, when there is none).
int Layer(const char* name);

platform::GameObject* Node(const std::string& name, platform::Transform* parent,
                           const glm::vec3& localPosition = glm::vec3(0.0f), const glm::vec3& localEuler = glm::vec3(0.0f));
platform::GameObject* Model(const std::string& name, platform::Transform* parent, std::shared_ptr<platform::Mesh> mesh,
                            const glm::vec3& localPosition = glm::vec3(0.0f),
                            std::shared_ptr<platform::Material> material = nullptr);

// The road's height (section space) under section-space x, read off the section's path on
// the prop's parent; 0 when there is none.
float RoadHeightAt(const platform::GameObject& prop, float sectionX);
// The road's slope (dy/dx) there.
float RoadSlopeAt(const platform::GameObject& prop, float sectionX);

}  // namespace game::PropParts

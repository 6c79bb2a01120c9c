#pragma once
// The low-poly meshes of the dough counter, built in code. They are made "top down": x to
// the right and y up the screen as the kitchen camera sees them, the counter's surface at
// z = 0 and everything on it rising towards the camera along -z.
//
// Pizza-sized things (the dough, the topping layers, the baked base) are one unit across;
// the scene scales them to the pizza's size.
#include <memory>

#include "game/data/pizza.h"
#include "platform/render/mesh.h"

namespace game::KitchenModels {

// A butcher-block counter of planks running up the screen, `size` across, top at z = 0.
std::shared_ptr<platform::Mesh> Counter(float width, float height);
// Specks of flour on the counter around the middle (drawn blended).
std::shared_ptr<platform::Mesh> FlourDust(float radius);
// Props for the edges of the counter.
std::shared_ptr<platform::Mesh> RollingPin();
std::shared_ptr<platform::Mesh> FlourBowl();
std::shared_ptr<platform::Mesh> Tomato(float radius);
std::shared_ptr<platform::Mesh> BasilSprig();
std::shared_ptr<platform::Mesh> TeaTowel();
std::shared_ptr<platform::Mesh> OilBottle();

// The dough: a ball that stretches into a thin base with a puffy rim as `flatness` goes from
// 0 to 1. The outline is a little uneven and the flour lies in patches, so the spin shows.
// Fills (or refills, keeping the mesh object) `mesh`.
void ShapeDough(platform::Mesh& mesh, float flatness);
// The dough's height above the counter near its middle, in its own units (before scaling).
float DoughHeight(float flatness);

// A serving plate, about 3.8 units across.
std::shared_ptr<platform::Mesh> Plate();
// What lies on a full plate, and the crumbs of an emptied one (both on the plate's surface).
std::shared_ptr<platform::Mesh> PlateContents(Pizza::Ingredient ingredient);
std::shared_ptr<platform::Mesh> EmptyPlate();
// One topping layer over a unit pizza: sauce, melted cheese, or the pieces of a topping.
std::shared_ptr<platform::Mesh> ToppingLayer(Pizza::Ingredient ingredient);
// A pile of ham and pepperoni over a unit pizza, growing with `amount` (1 and up).
std::shared_ptr<platform::Mesh> MeatLayer(int amount);
// A stretched base for the ovens' pizzas: flat with a rim (unit across).
std::shared_ptr<platform::Mesh> PizzaBase();

}  // namespace game::KitchenModels

/*
 * Hands out the view the ride reads: a view given to Set wins, otherwise one scene view is built
 * on first use and kept for later calls.
 */
#include "game/ride/controller/ride_view.h"

namespace game {

std::shared_ptr<RideView> MakeSceneRideView();  // game/ride/scene_ride_view.cpp

namespace {

std::shared_ptr<RideView>& Override() {
  static std::shared_ptr<RideView> v;
  return v;
}

}  // namespace

RideView& RideView::current() {
  if (auto& v = Override()) return *v;
  static std::shared_ptr<RideView> scene = MakeSceneRideView();
  return *scene;
}

void RideView::Set(std::shared_ptr<RideView> view) { Override() = std::move(view); }

}  // namespace game

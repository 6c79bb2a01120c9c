#pragma once
// The cards shown when a pizza comes out of the oven: a picture of the pizza and a grade
// badge that springs up and catches a glint. PizzaComplete follows the hand-made pizza's
// oven (five grades; a burnt pizza shows the pale picture but keeps its grade),
// PizzaCompleteQuick the quick oven (three grades). The score is pizzaScore of the current
// order. The cards have no buttons: the oven scene moves on and takes them with it.
//
// Window contract ("PizzaComplete", "PizzaCompleteQuick"): child 2 holds the three pizza
// pictures (raw-ish, good, perfect); child 4 holds the grade badges, the first of them an
// image with the "ShineWipe" material.
#include "zenn/popup_manager.h"

namespace game {

class PizzaComplete : public Zenn::PopupManager::Popup {
 public:
  bool burnt = false;

  // Which pizza picture and which grade a score shows.
  static int PictureFor(float score, bool burnt);
  static int GradeFor(float score);

  void Show() override;
};

class PizzaCompleteQuick : public Zenn::PopupManager::Popup {
 public:
  static int PictureFor(float score) { return PizzaComplete::PictureFor(score, false); }
  static int GradeFor(float score);

  void Show() override;
};

}  // namespace game

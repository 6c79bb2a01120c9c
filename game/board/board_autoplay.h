#pragma once
// The order board played by the autopilot (--autopilot): it takes the best order the player
// can make -- the most money for the time it takes -- with a first tap that selects and a
// second that accepts. With
// nothing possible on the board it tries an impossible order once in a while, and its popup
// sends it to the shop when something there is affordable, or back to wait for new orders.
namespace game {

class Orders;

class BoardAutoplay {
 public:
  // Seconds the autopilot waits on a board with only impossible orders after the shop had
  // nothing for it.
  static constexpr float kPatience = 20.0f;
  // The road (level units) that the kitchen and the screens of a round are worth in time,
  // added to an order's own road when its value is weighed.
  static constexpr float kRoundOverhead = 30.0f;

  // Lets the autopilot answer this board when the run plays itself.
  static void Attach(Orders& board);
  // The impossible order's popup: 1 (Shop) when the shop has an affordable offer, else 0
  // (Cancel), after which the autopilot waits kPatience seconds before trying again.
  static int AnswerImpossibleOrder();
};

}  // namespace game

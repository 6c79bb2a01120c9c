#pragma once
// The section prop builders of the traffic and set pieces: "Car", "Train", "CarRoundabout",
// "Crane", "Boost", "Loop", "CameraArea" and "Smashable". Each reads its fields through the
// prop catalog and builds its object: the component with its colliders on the right layers,
// the model, the sounds.
namespace game {

class TrafficProps {
 public:
  // Registers the builders and the vehicle templates (idempotent).
  static void Register();
};

// Everything a ride's sections can place: the traffic's, the scenery's and the customer.
void RegisterRideProps();

}  // namespace game

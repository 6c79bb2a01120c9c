// The save record under "SaveData": any text parses to a profile whose counts are in range,
// whose progression answers are sound, and whose saved text reads back to the same profile.
#include <cmath>
#include <cstdlib>

#include "fuzz_support.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  using game::SaveData;
  std::string problem;
  SaveData::Profile p = SaveData::ParseRecord(fuzz::Text(data, size), &problem);
  SaveData::profile() = p;
  if (p.ordersCompleted < 0 || p.nextOrderId < 1 || p.priceIncreaseCount < 0 || p.priceIncreaseCount > 4) std::abort();
  if (!std::isfinite(p.money)) std::abort();
  (void)p.vipOrder();
  (void)p.priceIncrease();
  if (SaveData::GetCapacity() < 3) std::abort();
  float range = SaveData::GetDistanceUnlocked();
  if (!(range > 0.0f) || !std::isfinite(range)) std::abort();
  for (int id = 0; id < 3; ++id) (void)SaveData::BigTrailerUnlocked(id);
  (void)SaveData::GetAvailablePizzaTypes();
  (void)SaveData::GetNextPizzaTypeToUnlock();
  SaveData::profile().TakeNextOrderId();
  SaveData::profile().CountCompletedOrder();

  // Round trip: the record's text reads back to the same values, with no problem.
  std::string text = SaveData::ToRecordText(SaveData::profile());
  std::string again;
  SaveData::Profile q = SaveData::ParseRecord(text, &again);
  if (!again.empty()) std::abort();
  if (SaveData::ToRecordText(q) != text) std::abort();
  return 0;
}

#pragma once
// The quick kitchen (scene "OvenQuick") of an ordinary order: the order ticket slides in
// with one row per kind of pizza, and a tap starts the oven: the ticket and the cook button
// slide away, the cooking overlay fades in and the prize wheel (Spinner) decides the score.
#include <utility>
#include <vector>

#include "game/data/pizza.h"
#include "game/data/save_data.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

class OvenQuick : public platform::Component {
 public:
  static platform::Ref<OvenQuick> instance;

  platform::Ref<platform::RectTransform> cookButtonContainer, receiptContainer;
  platform::Ref<platform::Image> cookingBg, cookingSpinner;
  platform::Ref<platform::Text> cookingText, orderNumber;

  static constexpr float kTicketShownY = -110.0f;
  static constexpr float kCookShownY = 180.0f;
  static constexpr float kCookHiddenY = -180.0f;

  // One row per kind of pizza with its count, in the order the kinds first appear.
  static std::vector<std::pair<Pizza::Type, int>> TicketRows(const SaveData::Order& order);
  // 100 per row and 240 for the header and the foot.
  static float TicketHeight(int rows) { return 100.0f * static_cast<float>(rows) + 240.0f; }
  // Anchored y of row k, measured down from the ticket's top.
  static float RowY(int k) { return -(250.0f + 100.0f * static_cast<float>(k)); }
  // The oven has been started (only once per visit).
  bool cookStarted() const { return cookStarted_; }
  // The ticket's rows, top first.
  const std::vector<platform::Ref<platform::GameObject>>& ticketRows() const { return rows_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FillTicket(const SaveData::Order& order);
  void Cook();
  void SetOverlay(float shown);
  bool started_ = false;
  bool cookStarted_ = false;
  std::vector<platform::Ref<platform::GameObject>> rows_;
};

}  // namespace game

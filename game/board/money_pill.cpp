#include "game/board/money_pill.h"

#include <algorithm>
#include <cmath>

#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "zenn/extension_methods_text.h"

namespace game {

std::string MoneyPill::Label(float money) {
  // Whole units through double: a float sum past the range of int is still a sum of money.
  double whole = std::isfinite(money) ? std::floor(static_cast<double>(money)) : 0.0;
  return "<sprite=0> " +
         Zenn::ExtensionMethods::FormatCurrency(whole, Zenn::ExtensionMethods::DeviceCurrencyFormat(), true);
}

void MoneyPill::Show(platform::Text* amount, float money) {
  if (!amount) return;
  std::string label = Label(money);
  if (label == amount->text) return;
  amount->SetText(label);
  platform::Transform* parent = amount->gameObject()->transform().parent();
  auto* pill = parent ? parent->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
  auto* own = amount->rectTransform();
  if (!pill || !own) return;
  // The text's insets from the pill stay as the window has them; the right edge stays put.
  const glm::vec2 size = pill->sizeDelta(), at = pill->anchoredPosition();
  const float insets = size.x - own->rect().width;
  const float width = std::clamp(amount->GetPreferredSize().x + insets + kPadding, kMinWidth, kMaxWidth);
  if (std::fabs(width - size.x) < 0.5f) return;
  const float right = at.x + size.x * (1.0f - pill->pivot().x);
  pill->SetSizeDelta({width, size.y});
  pill->SetAnchoredPosition({right - width * (1.0f - pill->pivot().x), at.y});
}

}  // namespace game

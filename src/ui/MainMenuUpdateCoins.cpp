/*
 * Polls the saved balance into its label, so purchases need not notify it.
 */
#include "ui/MainMenuUpdateCoins.h"

#include <spdlog/fmt/fmt.h>

#include "core/GlobalValue.h"

namespace game {

void MainMenuUpdateCoins::OnFrame() {
  if (engine::Text* t = coins.get()) t->SetText(fmt::format("{}", GlobalValue::SavedCoins()));
}

}  // namespace game

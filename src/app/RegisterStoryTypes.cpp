// The story comics, conversations, talk zones, tutorials and signs by the names data uses.
#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "ui/DialogHandler.h"
#include "ui/DialogManager.h"
#include "ui/DialogPlayerImages.h"
#include "ui/DialogUITrigger.h"
#include "ui/InformationSign.h"
#include "ui/StoryComic.h"
#include "ui/TextTyper.h"
#include "ui/Tutorial.h"
#include "ui/TutorialFlag.h"

// Registers the story components after the two enums their data may use. Unlike most enum lists in
// these registration functions, both lists here spell out the value of each name.
void RegisterStoryTypes() {
  using engine::Types;
  // Explicit pairs bind each name to its enumerator, so the order of this list does not matter and
  // reordering SetButton cannot shift the names. A new enumerator still needs a pair of its own.
  engine::EnumNames<game::SetButton>::Set({{"None", game::SetButton::None},
                                           {"Jump", game::SetButton::Jump},
                                           {"Weapon", game::SetButton::Weapon},
                                           {"Dash", game::SetButton::Dash}});
  // Also bound by value: "Box" means DetectZone::Box wherever it stands in the list.
  engine::EnumNames<game::DetectZone>::Set(
      {{"Circle", game::DetectZone::Circle}, {"Box", game::DetectZone::Box}});
  Types::Register<game::TextTyper>("TextTyper");
  Types::Register<game::StoryComic>("StoryComic");
  Types::Register<game::DialogManager>("DialogManager");
  Types::Register<game::DialogPlayerImages>("DialogPlayerImages");
  Types::Register<game::DialogHandler>("DialogHandler");
  Types::Register<game::DialogUITrigger>("DialogUITrigger");
  Types::Register<game::Tutorial>("Tutorial");
  Types::Register<game::TutorialFlag>("TutorialFlag");
  Types::Register<game::InformationSign>("InformationSign");
}

/*
 * Checks the two price labels, which write their text on activation, and the NewField button,
 * whose listeners are dropped once they have been called.
 */
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "flow/ModePriceText.h"
#include "flow/NewField.h"
#include "flow/NewFieldPriceText.h"
#include "platform/ui/Text.h"

namespace Zellory {
namespace {

using ModeLabelsTest = FlowFixture;

TEST_F(ModeLabelsTest, PriceLabelsShowThePriceAndAQuestionMarkOnEveryActivation) {
  engine::SceneObject& mode = Make("ModePrice");
  engine::Text& modeLabel = mode.AddComponent<engine::Text>();
  mode.AddComponent<ModePriceText>();
  engine::SceneObject& field = Make("NewFieldPrice");
  engine::Text& fieldLabel = field.AddComponent<engine::Text>();
  field.AddComponent<NewFieldPriceText>();
  EXPECT_EQ(modeLabel.text(), "0  ?");
  EXPECT_EQ(fieldLabel.text(), "1000  ?");

  // The labels are overwritten while their objects are inactive, so the old text can come back
  // only through the new activation.
  mode.SetActive(false);
  field.SetActive(false);
  modeLabel.text("changed");
  fieldLabel.text("changed");
  mode.SetActive(true);
  field.SetActive(true);
  EXPECT_EQ(modeLabel.text(), "0  ?");
  EXPECT_EQ(fieldLabel.text(), "1000  ?");
}

TEST_F(ModeLabelsTest, NewFieldRaisesEachListenerOnceWithItsOpenFlag) {
  NewField& button = Make("NewField").AddComponent<NewField>();
  button.open = true;
  std::vector<bool> heard;
  button.onClicked.Add(this, [&](bool open) { heard.push_back(open); });

  button.OpenPop_up();
  // The first press emptied the listener list, so this one reaches nobody and `heard` keeps a
  // single entry.
  button.OpenPop_up();
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_TRUE(button.onClicked.Empty());

  button.open = false;
  // The listener has to be added again to hear another press, and it then receives the flag's
  // current value.
  button.onClicked.Add(this, [&](bool open) { heard.push_back(open); });
  button.OpenPop_up();
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Zellory

#pragma once
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Picture.h"

namespace engine {
class AudioClip;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Zellory {

class ButtonController;
class CellMergeAnimation;
class UITweenScale;

// A numbered hexagon: a cell on the board, a hexagon of the queued piece or a drop preview. It holds
// the exponent v of the number it shows (the label reads 2 to the power v).
class HexagonController : public engine::Component {
 public:
  ButtonController* matchButton = nullptr;
  std::vector<engine::Picture> items;        // face of each entry of `values`
  std::vector<engine::Color> colors;         // tint of value v at v - 1 (trail, glow, particles)
  std::vector<engine::Color> textColors;     // [1] for the top value, [0] for the others
  const std::vector<int>* values = nullptr;  // the board's value table
  engine::Image* cellImage = nullptr;
  engine::SceneObject* skin = nullptr;
  engine::Text* cellText = nullptr;
  engine::Button* button = nullptr;  // the cell's tap button; found on the object when not set
  const engine::AudioClip* onAppearSfx = nullptr;
  const engine::AudioClip* onConnectionSfx = nullptr;
  const engine::AudioClip* onClickSfx = nullptr;
  UITweenScale* onClickTweenScale = nullptr;
  UITweenScale* onSpawnTweenScale = nullptr;
  int i = 0;
  int j = 0;
  engine::Color textColor;
  bool isClear = false;
  engine::CallbackList<void()> OnValueChange;

  int CellValue() const { return _cellValue; }
  void CellValue(int value);
  int ValueCounter() const { return _valueCounter; }

  void SetUpColor(int val);
  void SetUpText();
  void OnSpawningAnim();
  void OnClearCell();
  void OnStopAnim();
  void MovingCell();
  void OnClickCell();
  void ClickOff();
  void OnMergeSound();
  CellMergeAnimation* mergeAnimation();
  // A cell on the board: its tap button takes part in input (interactive or not).
  void Tappable(bool interactable);
  // A hexagon of the queued piece: its button steps aside so touches reach the piece's holder.
  void InPiece();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  int _cellValue = 0;
  int _valueCounter = 0;
  CellMergeAnimation* _mergeAnimation = nullptr;
};

}  // namespace Zellory

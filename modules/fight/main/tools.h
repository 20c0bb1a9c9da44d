#pragma once

#include "modules/fight/main/tool_item.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace modules::fight::main {

// Hint: the field taps every element of the kind the bar needs most; its match adds no combo.
class ToolTips final : public ToolItem {
 public:
  static constexpr int ID = 1;
  static void Describe(engine::ComponentType<ToolTips>& type);
  ToolTips() : ToolItem(ID, 1, 10) {}
  void OnDo(qoro::compui::QoBtns* evt) override;
  bool Applies() const override;
};

// Take back: the bar throws its newest landed element back into the field.
class ToolBack final : public ToolItem {
 public:
  static constexpr int ID = 2;
  static void Describe(engine::ComponentType<ToolBack>& type);
  ToolBack() : ToolItem(ID, 5, 10) {}
  void OnDo(qoro::compui::QoBtns* evt) override;
  bool Applies() const override;
};

// Freeze: the HUD stops the clock for twenty seconds.
class ToolSnow final : public ToolItem {
 public:
  static constexpr int ID = 3;
  static void Describe(engine::ComponentType<ToolSnow>& type);
  ToolSnow() : ToolItem(ID, 10, 20) {}
  void OnDo(qoro::compui::QoBtns* evt) override;
};

// Shuffle: every element of the pile gets an upward kick.
class ToolReLy final : public ToolItem {
 public:
  static constexpr int ID = 4;
  static void Describe(engine::ComponentType<ToolReLy>& type);
  ToolReLy() : ToolItem(ID, 15, 10) {}
  void OnDo(qoro::compui::QoBtns* evt) override;
};

}  // namespace modules::fight::main

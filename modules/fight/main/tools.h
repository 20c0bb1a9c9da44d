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
  static constexpr int ID = ToolTable::TIPS;
  static void Describe(engine::ComponentType<ToolTips>& type);
  ToolTips() : ToolItem(ToolTable::Get(ID)) {}
  void OnDo(qoro::compui::QoBtns* evt) override;
  bool Applies() const override;
};

// Take back: the bar throws its newest landed element back into the field.
class ToolBack final : public ToolItem {
 public:
  static constexpr int ID = ToolTable::BACK;
  static void Describe(engine::ComponentType<ToolBack>& type);
  ToolBack() : ToolItem(ToolTable::Get(ID)) {}
  void OnDo(qoro::compui::QoBtns* evt) override;
  bool Applies() const override;
};

// Freeze: the HUD stops the clock for twenty seconds.
class ToolSnow final : public ToolItem {
 public:
  static constexpr int ID = ToolTable::SNOW;
  static void Describe(engine::ComponentType<ToolSnow>& type);
  ToolSnow() : ToolItem(ToolTable::Get(ID)) {}
  void OnDo(qoro::compui::QoBtns* evt) override;
};

// Shuffle: every element of the pile gets an upward kick.
class ToolReLy final : public ToolItem {
 public:
  static constexpr int ID = ToolTable::RELY;
  static void Describe(engine::ComponentType<ToolReLy>& type);
  ToolReLy() : ToolItem(ToolTable::Get(ID)) {}
  void OnDo(qoro::compui::QoBtns* evt) override;
};

}  // namespace modules::fight::main

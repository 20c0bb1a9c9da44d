#pragma once

#include "engine/core/ref.h"
#include "framework/mvc/qo_module.h"

namespace engine {
class ComponentRegistry;
}

namespace modules::loading {

class LoadingUIView;

// The loading module: a full-screen overlay in the "loads" layer, shown and hidden by
// "SHOW_LOADING" / "HIDE_LOADING". Created by the start-up command.
class Loading : public qoro::mvc::QoModule {
 public:
  // The kinds of overlay a caller asks for: "LOADING" is the background and progress bar,
  // every other kind the waiting picture.
  static constexpr const char* LOADING = "LOADING";
  static constexpr const char* WAITING = "WAITING";
  static constexpr const char* NETTING = "NETTING";
  static constexpr const char* TEMPLATE = "module/loading/Loading";

  Loading() : QoModule("Loading") {}

  qoro::mvc::ListenList Listen() override;
  LoadingUIView* view() const { return _view.Get(); }

 protected:
  // Instantiates the overlay's template, then registers.
  void Init() override;

 private:
  engine::Ref<LoadingUIView> _view;
};

// The component types of the loading overlay's template.
void RegisterLoadingComponents(engine::ComponentRegistry& registry);

}  // namespace modules::loading

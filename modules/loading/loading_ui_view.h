#pragma once

#include <string>

#include "engine/core/ref.h"
#include "framework/mvc/qo_view.h"

namespace engine {
class Image;
template <class T>
class ComponentType;
}  // namespace engine

class QoProg;

namespace modules::loading {

// The loading overlay, root of "module/loading/Loading": the background "imgBGBG" with the
// progress bar "comProg" (the loading look), or the waiting picture "imgWait" alone. Requests
// are counted: the overlay stays up until as many hides as shows have come (the count may go
// below 0; a show then only brings it back to 0, and still shows the overlay).
class LoadingUIView : public qoro::mvc::QoView {
 public:
  // Template fields: "bgPicture", the background's picture, loaded when the loading look is
  // first shown (the overlay rarely shows; a full-screen picture would slow every start).
  static void Describe(engine::ComponentType<LoadingUIView>& type);

  qoro::mvc::ListenList Listen() override;

  int nums() const { return _nums; }
  bool showing() const;

 protected:
  // Finds its parts, goes into the "loads" layer and hides itself.
  void Awake() override;
  // Turns the waiting picture.
  void Update() override;

 private:
  void ShowLoading(std::string type);
  void HideLoading();

  engine::Ref<engine::Image> _BGBG;
  engine::Ref<QoProg> _prog;
  engine::Ref<engine::Image> _wait;
  int _nums = 0;
  float _turned = 0;
  std::string bgPicture;
};

}  // namespace modules::loading

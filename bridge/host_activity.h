#pragma once

#include <memory>
#include <string>

class ExActivityListener;

namespace bridge {

// The host application's side of the bridge: the two methods of its current activity that
// the game calls. Both are called on the main thread. The host answers, on any thread it
// likes, through the listener it was given (ExActivityListener::sendToSceno).
// On the desktop this is DesktopHost or ScriptedHost; on a phone, a JNI forwarder to the
// Java activity (docs/host_bridge.md).
class HostActivity {
 public:
  virtual ~HostActivity() = default;

  // Called once, when the bridge is made; the host keeps the listener for its answers.
  virtual void setListener(std::shared_ptr<ExActivityListener> listener) = 0;
  // One message of the game: a JSON object of string members.
  virtual void receiveScenoMessage(const std::string& text) = 0;
};

}  // namespace bridge

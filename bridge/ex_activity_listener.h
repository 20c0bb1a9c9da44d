#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The game's listener that the host answers through. The host may call sendToSceno on any
// thread; the message waits here until the bridge takes it on the main thread, once a frame,
// and only then reaches game state (ADMG::ReceiveJavaMessage). Texts longer than
// kMaxMessageBytes are refused, and no more than kMaxWaiting messages wait at a time; what
// was refused or dropped is reported when the bridge next takes the messages. A flood may
// drop anything but the answer that pays: a "watched to the end" video answer arriving when
// the queue is full is kept aside (the latest one; a second would pay nothing more) and
// handed over after the others.
class ExActivityListener {
 public:
  static constexpr std::size_t kMaxMessageBytes = 4096;
  static constexpr std::size_t kMaxWaiting = 256;

  // One message handed over: its text, or for a refused one, a short start of it and its size.
  struct Arrival {
    std::string text;
    std::size_t refusedBytes = 0;  // non-zero: the text was longer than kMaxMessageBytes
  };

  // Any thread.
  void sendToSceno(const std::string& ss);

  // Main thread: the messages that arrived since the last call, oldest first.
  std::vector<Arrival> TakeArrivals();
  // Main thread: how many were dropped since the last call because too many waited.
  std::size_t TakeDropped();

 private:
  std::mutex mutex_;
  std::vector<Arrival> waiting_;
  std::optional<Arrival> completed_;  // a paying answer that came when waiting_ was full
  std::size_t dropped_ = 0;
};

// SPDX-License-Identifier: MIT
// The person beside the program: a thread of its own that hands each action
// to the user-interface thread and waits until that thread has come back to
// an event loop (the one it was in, or one the action opened).
#pragma once

#include <functional>
#include <future>
#include <thread>
#include <utility>

namespace orvandel::conformance {

// `post` queues a task on the user-interface thread's event queue, to be run
// by whichever loop is running there.
class PersonThread {
 public:
  // `flush`, where given, runs before each settling answers: for events that
  // reach the loop by another way than `post`.
  explicit PersonThread(std::function<void(std::function<void()>)> post,
                        std::function<void()> flush = {})
      : post_(std::move(post)), flush_(std::move(flush)) {}

  // Runs `action` on the user-interface thread and returns once the events
  // it caused have been handled.
  void act(std::function<void()> action) {
    post_(std::move(action));
    settle();
  }

  // Runs `query` on the user-interface thread and returns its answer.
  template <typename Query>
  auto ask(Query query) -> decltype(query()) {
    std::promise<decltype(query())> answer;
    auto future = answer.get_future();
    post_([&] {
      if (flush_) flush_();
      answer.set_value(query());
    });
    return future.get();
  }

  // Queues `task` without waiting for it.
  void post(std::function<void()> task) { post_(std::move(task)); }

  // Every event queued before now has been handled.
  void settle() {
    std::promise<void> marker;
    auto future = marker.get_future();
    post_([&] {
      if (flush_) flush_();
      marker.set_value();
    });
    future.get();
  }

 private:
  std::function<void(std::function<void()>)> post_;
  std::function<void()> flush_;
};

}  // namespace orvandel::conformance

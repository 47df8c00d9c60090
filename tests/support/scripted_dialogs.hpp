// Message boxes and notices as a script: records what was shown, answers from a queue.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "printer/user_dialogs.hpp"

namespace tw::test {

class ScriptedDialogs final : public UserDialogs {
 public:
  struct Shown {
    std::string title;
    std::uint16_t buttons;
    std::string text;
  };

  Answer Message(std::string_view title, std::uint16_t buttons, std::string_view text) override {
    messages.push_back({std::string(title), buttons, std::string(text)});
    events.push_back("message");
    // Without a script the box is left the safe way: Cancel where there is one.
    if (answers.empty()) return SilentDialogs().Message(title, buttons, text);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowNotice(std::string_view text) override {
    notices.emplace_back(text);
    events.push_back("notice");
  }
  void RemoveNotice() override { events.push_back("remove notice"); }

  // Answers in turn; when they run out, Cancel (or Exit, or OK, whichever the box has).
  std::deque<Answer> answers;
  std::vector<Shown> messages;
  std::vector<std::string> notices;
  std::vector<std::string> events;
};

}  // namespace tw::test

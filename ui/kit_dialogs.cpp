#include "ui/kit_dialogs.hpp"

#include <string>

#include "ui/dialog.hpp"

namespace tw {

std::int16_t KitDialogs::Message(std::string_view title, std::uint16_t buttons,
                                 std::string_view text) {
  const std::string whole(text);
  auto box = MessageBox(state_, title, buttons, "%s", whole.c_str());
  if (windows_ == nullptr) return DIALOG_CANCEL;
  return RunModal(*windows_, *box);
}

void KitDialogs::ShowNotice(std::string_view text) {
  notice_.reset();
  if (windows_ != nullptr) notice_ = std::make_unique<NoticeWindow>(state_, *windows_, text);
}

void KitDialogs::RemoveNotice() {
  notice_.reset();
}

}  // namespace tw

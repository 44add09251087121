#pragma once
// The one message dialog. Skeleton: what callers set and call.
#include <string>

#include "engine/Component.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class MessageBox : public eng::Component {
 public:
  static MessageBox* Instance;
  enum class ColorButton { Green = 0, Red = 1, Orange = 2 };

  int scoreCount = 0;
  bool showSumCoinScore = false;
  eng::Button* centerBtn = nullptr;
  eng::Text* txtCenterBtn = nullptr;

  void onRegister() override { Instance = this; }

  std::string Header() const { return header_; }
  void Header(const std::string& s) { header_ = s; }
  std::string Message() const { return message_; }
  void Message(const std::string& s) { message_ = s; }
  void CenterButtonText(const std::string& s) { caption_ = s; }
  std::string CenterButtonText() const { return caption_; }
  void SetSpriteButton(eng::Button*, int) {}
  void SetSpriteButton(eng::Button* b, ColorButton c) { SetSpriteButton(b, int(c)); }
  void ShowMessage() {}
  void SetOnCompleteCoinScore() {}

 private:
  std::string header_, message_, caption_;
};

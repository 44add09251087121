#pragma once
// A chapter's information button (on each chapter slot and on the guide's copy of it).
#include "engine/Component.h"

class BtnEtelaat : public eng::Component {
 public:
  int Id = 0;  // chapter index from 0

  // Opens the chapter's information; pressed on the guide's copy, it also ends the guide.
  void GetMatnEtelaat();
};

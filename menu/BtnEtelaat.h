#pragma once
// A chapter's information button. Skeleton: the chapter index the chapter map gives each
// slot; the information panel comes with its own screen.
#include "engine/Component.h"

class BtnEtelaat : public eng::Component {
 public:
  int Id = 0;  // chapter index from 0
};

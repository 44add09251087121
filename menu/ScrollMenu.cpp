#include "menu/ScrollMenu.h"

ScrollMenu* ScrollMenu::instance = nullptr;

#include "shell/MessageBox.h"

MessageBox* MessageBox::Instance = nullptr;

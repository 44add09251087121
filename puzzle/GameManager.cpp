#include "puzzle/GameManager.h"

GameManager* GameManager::instance = nullptr;

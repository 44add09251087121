#pragma once
// The menu's prompts and guides, over the menu and the prize wheel:
//
//   buildMenuPrompts(canvas, managers);  // after the menu panels and the prize wheel
//
// Builds the chapter-information panel "EtelaatAksPanel" (frame "BackEtelaat"), the
// new-version prompt "NewVersionPanel" (frame "BackNewVersion"), the rate prompt
// "SabtNazarPmPanel" (frame "BackSabteNazarEndFasl") and the guide overlay "RHelpPanel",
// whose RbtnsHGG goes on a child of `managers`.
#include <string>
#include <vector>

#include "engine/Object.h"

void buildMenuPrompts(eng::GameObject* canvas, eng::GameObject* managers);

// The chapters' information texts, one per chapter.
const std::vector<std::string>& etelaatGhabha();

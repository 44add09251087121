#pragma once
namespace eng {
class GameObject;
}

// The game screen's word-suggestion panel with its keyboard, its tips and its two refusal
// panels, and the e-mail panel of the game's end. After the backend's own panels.
void buildSuggestPanels(eng::GameObject* canvas, eng::GameObject* managers);

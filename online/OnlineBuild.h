#pragma once
// The online services' managers in the main scene.
namespace eng {
class GameObject;
}

void buildOnline(eng::GameObject* managers);

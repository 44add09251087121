#pragma once
namespace eng {
class GameObject;
}

// The online managers: the server time, the version check and the backend client.
void buildOnline(eng::GameObject* managers);
// The backend's panels (the invite entry of a first launch, the gift-code panel and its
// button on the menu) and the poll's trigger. After the menu, before the message box.
void buildOnlinePanels(eng::GameObject* canvas, eng::GameObject* managers);

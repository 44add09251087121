#pragma once
namespace eng {
class GameObject;
}

// Sharing, the promotional banner and the registration form: their managers, the invite
// panel and its button on the free-coins panel, the game screen's ask-a-friend button, the
// banner under the win panel, the form and its thanks panel. After the adverts' panels and
// the online panels.
void buildSharePanels(eng::GameObject* canvas, eng::GameObject* managers);

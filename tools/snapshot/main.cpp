// Renders the game headless into PNGs, on a fresh temporary data folder each run.
//
//   snapshot [out.png] [seconds] [level]
//     the picture after the given game time (default 1 s); with a level, that level is
//     started on the game screen at 2 s and the time counts from there.
//   snapshot --script FILE      (FILE "-": standard input)
//   snapshot --run "press Canvas/MainPage/BtnStartGame; wait 1; shot menu.png"
//     plays a scenario, one command a line (or separated by ";"), from the main scene on:
//       press PATH      presses the object at that path from the scene root, where a finger
//                       would: it must be showing and on top there
//       drag LETTERS    drags across the wheel keys carrying these letters, in order
//       type TEXT       types the text into the input field that has the focus (press it first)
//       wait SECONDS    lets game time pass
//       level N         starts level N as the menu's list does
//       shot FILE       writes the picture of the last frame
//       progress N      stores levels 1 to N - 1 as solved and lays the menu out again
//     With SNAPSHOT_SERVER_PORT (and SNAPSHOT_SERVER_CA, the server's ca.pem) set, the game's
//     web host is reached at that port of 127.0.0.1: a local server started by hand.
//     With SNAPSHOT_MENU_GUIDES=1 the menu's first-time guides show as for a new player; with
//     SNAPSHOT_GUIDES=1 the first-run guide and the in-level first-time guides open as for a
//     new player; with SNAPSHOT_PRIZE_WHEEL=1 the day's prize wheel opens by itself on the
//     server's first reply.
//     Blank lines and lines starting with "#" are skipped. A command that cannot be done
//     stops the scenario with its line on standard error.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/BuildSettings.h"
#include "app/Driver.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "menu/ScrollMenu.h"
#include "shell/Prefs.h"

namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<std::string> Lines(std::istream& in, char separator) {
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line, separator);) out.push_back(Trim(line));
  return out;
}

std::string PathOf(const eng::GameObject* o) {
  std::string path;
  for (; o && o->parent(); o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
  return path;
}

// One command; false when it cannot be done.
bool Do(app::Driver& d, const std::string& command, const std::string& arg) {
  if (arg.empty()) return false;
  if (command == "press") {
    if (d.press(arg)) return true;
    eng::GameObject* o = d.find(arg);
    if (!o) {
      std::fprintf(stderr, "no object at %s\n", arg.c_str());
    } else if (!o->showing()) {
      std::fprintf(stderr, "%s is not showing\n", arg.c_str());
    } else if (eng::GameObject* top = eng::InputSystem::raycast(d.scene(), eng::InputSystem::canvasPointOf(*o))) {
      std::fprintf(stderr, "%s is under %s\n", arg.c_str(), PathOf(top).c_str());
    }
    return false;
  }
  if (command == "drag") return d.dragWord(arg);
  if (command == "type") {
    d.scene().input().typeText(arg);
    d.step();
    return true;
  }
  if (command == "wait") {
    char* end = nullptr;
    const float seconds = std::strtof(arg.c_str(), &end);
    if (*end != '\0' || !(seconds >= 0)) return false;
    d.run(seconds);  // frames take real time while a reply is awaited (Driver::step)
    return true;
  }
  if (command == "level") {
    const int level = std::atoi(arg.c_str());
    if (level <= 0) return false;
    d.startLevel(level);
    return true;
  }
  if (command == "progress") {
    const int level = std::atoi(arg.c_str());
    if (level <= 0 || !ScrollMenu::instance) return false;
    Prefs::set(keys::LastLevelName, level);
    ScrollMenu::instance->Start1();
    return true;
  }
  if (command == "shot") {
    if (!d.screenshot(arg)) return false;
    std::printf("%s\n", arg.c_str());
    std::fflush(stdout);
    return true;
  }
  return false;
}

// Plays the scenario's lines; false at the first that cannot be done.
bool Play(app::Driver& d, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find_first_of(" \t");
    const std::string arg = space == std::string::npos ? "" : Trim(line.substr(space));
    if (!Do(d, line.substr(0, space), arg)) {
      std::fprintf(stderr, "line %zu: cannot do \"%s\"\n", i + 1, line.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  std::vector<std::string> lines;
  if (first == "--script" || first == "--run") {
    if (argc != 3) {
      std::fprintf(stderr, "usage: snapshot --script FILE | --run \"COMMAND; ...\"\n");
      return 2;
    }
    const std::string arg = argv[2];
    if (first == "--run") {
      std::istringstream in(arg);
      lines = Lines(in, ';');
    } else if (arg == "-") {
      lines = Lines(std::cin, '\n');
    } else {
      std::ifstream in(arg);
      if (!in) {
        std::fprintf(stderr, "cannot read %s\n", arg.c_str());
        return 2;
      }
      lines = Lines(in, '\n');
    }
  }

  app::DriverOptions o;
  o.draw = true;
  o.drawEveryFrame = false;  // drawing is most of a frame's cost; only pictures need it
  // A new player's first launch, with the invite-entry panel over the title page.
  if (const char* guides = std::getenv("SNAPSHOT_MENU_GUIDES")) o.menuGuides = std::string(guides) == "1";
  if (const char* invite = std::getenv("SNAPSHOT_INVITE_ENTRY")) o.inviteEntry = std::string(invite) == "1";
  if (const char* guides = std::getenv("SNAPSHOT_GUIDES")) o.guides = std::string(guides) == "1";
  if (const char* wheel = std::getenv("SNAPSHOT_PRIZE_WHEEL")) o.prizeWheel = std::string(wheel) == "1";
  if (const char* port = std::getenv("SNAPSHOT_SERVER_PORT")) {
    o.webHost = std::string("127.0.0.1:") + port;
    if (const char* ca = std::getenv("SNAPSHOT_SERVER_CA")) o.caBundle = ca;
  }
  app::Driver d(o);
  if (!d.start()) {
    std::fprintf(stderr, "the game did not start\n");
    return 1;
  }
  if (first == "--script" || first == "--run") return Play(d, lines) ? 0 : 1;

  // The old form: a picture after so much game time, optionally of a level.
  const std::string out = argc > 1 ? argv[1] : "snapshot.png";
  float seconds = argc > 2 ? std::strtof(argv[2], nullptr) : 1.f;
  const int level = argc > 3 ? std::atoi(argv[3]) : 0;
  if (level > 0) {
    while (d.elapsed() < 2 - 1e-6) d.step();
    d.startLevel(level);
    seconds += 2;
  }
  while (d.elapsed() < seconds - 1e-6) d.step();
  if (!d.screenshot(out)) {
    std::fprintf(stderr, "could not write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}

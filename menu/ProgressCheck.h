#pragma once
// Start-up check of the stored frontier: "LastLevelName" within 1..911 (911: every level won)
// and "Fasl" the chapter of that level. A damaged or torn pair would lock chapters for good
// (nothing else ever moves them back), so it is corrected, with a log line, before any screen
// reads them.
namespace ProgressCheck {

void Repair();

}  // namespace ProgressCheck

#pragma once
// Start-up check of the stored values that decide a payment, before any screen reads them:
// - the frontier "LastLevelName" within 1..911 (911: every level won) and "Fasl" the chapter
//   of that level (a damaged or torn pair would lock chapters for good);
// - every stored count that pays coins brought into what it can be (the missions' stages and
//   the extra words' count, the daily sub-level and score, the level reward and the chapter
//   whose gift is paid, the day's advert counts, the balance);
// - the flags that say a one-time reward was taken ("GardoneShow", the rating and channel
//   rewards, the wheel's advert offer) and the last gift code, when stored as another type:
//   a flag then reads as "not taken" and a code as none, so they are corrected to what pays
//   nothing more (taken; the code's own text). "GardoneShow" absent on a wheel day that is
//   already stored counts as taken too (a fresh install has neither).
// Each correction writes a log line.
namespace ProgressCheck {

void Repair();

}  // namespace ProgressCheck

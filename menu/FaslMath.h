#pragma once
// Chapters and their levels: chapter 1 holds levels 1-5, chapter 2 6-15, chapter 3 16-30,
// every later chapter c the twenty levels 20c - 49 .. 20c - 30.
namespace FaslMath {

inline constexpr int kFaslPerPage = 5;

inline int FirstLevel(int fasl) {
  if (fasl <= 1) return 1;
  if (fasl == 2) return 6;
  if (fasl == 3) return 16;
  return 20 * fasl - 49;
}
inline int LastLevel(int fasl) {
  if (fasl <= 1) return 5;
  if (fasl == 2) return 15;
  if (fasl == 3) return 30;
  return 20 * fasl - 30;
}
inline int LevelCount(int fasl) { return LastLevel(fasl) - FirstLevel(fasl) + 1; }

// The chapter holding a level (levels below 1 count as chapter 1).
inline int OfLevel(int level) {
  if (level <= 5) return 1;
  if (level <= 15) return 2;
  if (level <= 30) return 3;
  return (level + 49) / 20;
}

inline bool IsLastLevel(int level) { return level >= 1 && LastLevel(OfLevel(level)) == level; }

}  // namespace FaslMath

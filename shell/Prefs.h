#pragma once
// Typed access to the stored settings through the key catalogue.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Store.h"
#include "shell/Keys.h"

class Prefs {
 public:
  // The store behind every read and write. Until the app (or a test) sets one, an
  // in-memory store stands in so nothing crashes.
  static eng::Store& store();
  static void setStore(std::unique_ptr<eng::Store> s);
  static void useInMemory() { setStore(eng::Store::inMemory()); }

  static int get(keys::Key<int> k) { return store().getInt(k.name); }
  static std::string get(keys::Key<std::string> k) { return store().getString(k.name); }
  static bool get(keys::Key<bool> k) { return store().getBool(k.name); }
  static void set(keys::Key<int> k, int v) { store().setInt(k.name, v); }
  static void set(keys::Key<std::string> k, const std::string& v) { store().setString(k.name, v); }
  static void set(keys::Key<bool> k, bool v) { store().setBool(k.name, v); }
  template <class T>
  static bool has(keys::Key<T> k) { return store().has(k.name); }
  // Present and written with the key's own type.
  template <class T>
  static bool holds(keys::Key<T> k) {
    const eng::Store::Type t = store().typeOf(k.name);
    if constexpr (std::is_same_v<T, int>) return t == eng::Store::Type::Int;
    else if constexpr (std::is_same_v<T, bool>) return t == eng::Store::Type::Bool;
    else return t == eng::Store::Type::String;
  }
  template <class T>
  static void remove(keys::Key<T> k) { store().remove(k.name); }

  static int get(keys::LevelKey<int> k, int level) { return store().getInt(k.name(level)); }
  static std::string get(keys::LevelKey<std::string> k, int level) { return store().getString(k.name(level)); }
  static bool get(keys::LevelKey<bool> k, int level) { return store().getBool(k.name(level)); }
  static void set(keys::LevelKey<int> k, int level, int v) { store().setInt(k.name(level), v); }
  static void set(keys::LevelKey<std::string> k, int level, const std::string& v) {
    store().setString(k.name(level), v);
  }
  static void set(keys::LevelKey<bool> k, int level, bool v) { store().setBool(k.name(level), v); }
  template <class T>
  static bool has(keys::LevelKey<T> k, int level) { return store().has(k.name(level)); }
  template <class T>
  static void remove(keys::LevelKey<T> k, int level) { store().remove(k.name(level)); }

  static void flush() { store().flush(); }

  // The stored value; when the key is absent, `fallback` is stored first and returned.
  template <class T, class V>
  static T getOrStore(keys::Key<T> k, const V& fallback) {
    if (!has(k)) set(k, T(fallback));
    return get(k);
  }

  // The writes of one game action (a win, a hint bought, an extra word, a reward): they reach
  // the file together when the outermost Transaction ends, or not at all.
  class Transaction {
   public:
    Transaction() : batch_(store()) {}

   private:
    eng::Store::Batch batch_;
  };

  // a + b without overflow: counters and balances stop at the ends of int.
  static int addSat(int a, int b) {
    long long s = (long long)a + b;
    if (s > 2147483647LL) return 2147483647;
    if (s < -2147483647LL - 1) return -2147483647 - 1;
    return int(s);
  }
};

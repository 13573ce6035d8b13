/*
 * Holds a table of expected conjugations, built on the first call and shared by later ones; person
 * p is at index p - 1, so "megy" for person 2 is element 1, "mész".
 */
#pragma once

#include <array>
#include <map>
#include <string>

namespace zelmo::test {

// Present tense, indefinite: the form of each verb of motion for persons 1..6.
inline const std::map<std::string, std::array<std::string, 6>>& VerbForms() {
  // The map is const, so a verb is looked up with at() or find(); operator[] does not compile.
  static const std::map<std::string, std::array<std::string, 6>> forms{
      {"megy", {"megyek", "mész", "megy", "megyünk", "mentek", "mennek"}},
      {"jön", {"jövök", "jössz", "jön", "jövünk", "jöttök", "jönnek"}},
      {"lép", {"lépek", "lépsz", "lép", "lépünk", "léptek", "lépnek"}},
      {"siet", {"sietek", "sietsz", "siet", "sietünk", "siettek", "sietnek"}},
      {"száll", {"szállok", "szállsz", "száll", "szállunk", "szálltok", "szállnak"}},
      {"szalad", {"szaladok", "szaladsz", "szalad", "szaladunk", "szaladtok", "szaladnak"}},
      {"sétál", {"sétálok", "sétálsz", "sétál", "sétálunk", "sétáltok", "sétálnak"}},
  };
  return forms;
}

}  // namespace zelmo::test

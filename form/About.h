// SPDX-License-Identifier: MIT

#pragma once

// The About box's texts, for every face: plain text from the catalogue, "\n" where a
// line breaks within a paragraph, each figure made from the constant that defines it
// (the version, the solar terms' measured years and accuracy, the holiday law's day).

#include <string>

struct AboutTexts {
  std::string Caption;     // the box's title
  std::string Heading;     // the program's name and version
  std::string Purpose;     // what the program does
  std::string SolarTerms;  // the years and accuracy of the solar terms
  std::string Holidays;    // from when the national holidays are shown
  std::string Licence;     // the licence's name, after the copyright notice
};
AboutTexts AboutBoxTexts();

// SPDX-License-Identifier: MIT

#include "About.h"

#include "Version.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The box states figures the calendar defines; a figure typed by hand would drift
// from the constant it restates.
TEST(AboutBoxTexts, StateTheVersionAndTheCalendarsFiguresFromTheirConstants) {
  const AboutTexts texts = AboutBoxTexts();
  EXPECT_EQ(texts.Caption, "Norbex のバージョン情報");
  EXPECT_EQ(texts.Heading, std::string("Norbex ") + NorbexVersion);
  EXPECT_EQ(texts.SolarTerms,
            "二十四節気の時刻は、1900〜2100年について地球時（TT）で\n2.6秒以内の精度で計算します。"
            "公表されている節入りの時刻\n60件は、分の単位まですべて一致します。");
  EXPECT_EQ(texts.Holidays, "国民の祝日・休日は、1948年7月20日以降について示します。");
  EXPECT_FALSE(texts.Purpose.empty());
  EXPECT_FALSE(texts.Licence.empty());
}

}  // namespace

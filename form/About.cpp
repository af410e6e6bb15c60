// SPDX-License-Identifier: MIT

#include "About.h"

#include "Calendar.h"
#include "Holidays.h"
#include "SolarTerms.h"
#include "Texts.h"
#include "Version.h"

// Each figure is formatted from its defining constant, so the text follows any change to the
// constants.
AboutTexts AboutBoxTexts() {
  // The holiday law's day number becomes a civil date, whose year, month and day fill the Holidays
  // paragraph.
  const CivilDate law = CivilFromDayNumber(HolidayLawDay);
  return {
      Text(TextId::AboutCaption, {Text(TextId::ProgramName)}),
      Text(TextId::AboutHeading, {Text(TextId::ProgramName), NorbexVersion}),
      std::string(Text(TextId::AboutPurpose)),
      Text(TextId::AboutSolarTerms,
           {std::to_string(FirstMeasuredSolarTermYear), std::to_string(LastMeasuredSolarTermYear),
            TenthsText(MeasuredSolarTermErrorTenths), std::to_string(PublishedSetsuMinutes)}),
      Text(TextId::AboutHolidays, {std::to_string(law.Year), std::to_string(law.Month), std::to_string(law.Day)}),
      std::string(Text(TextId::AboutLicence)),
  };
}

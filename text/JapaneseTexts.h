// SPDX-License-Identifier: MIT

// The Japanese face of the catalogue: one NORBEX_TEXT(Id, text) per text, in the
// order of TextId. Included only by Texts.h, which defines NORBEX_TEXT around it, so
// this file has no include guard. "{0}" .. "{9}" stand for arguments the caller fills
// (Text(id, {...})); every figure a text states is such an argument, made by the
// caller from the constant that defines it. "&" marks a control's access key.

// The program's name, the window's caption and the title of its boxes.
NORBEX_TEXT(ProgramName, "Norbex")

// The window's controls and menus.
NORBEX_TEXT(DisplayButton, "表示(&S)")
NORBEX_TEXT(PreviousMonthButton, "前月(&L)")
NORBEX_TEXT(NextMonthButton, "次月(&N)")
NORBEX_TEXT(BirthDateLabel, "生年月日")
NORBEX_TEXT(ExaminedMonthLabel, "調べる日")
NORBEX_TEXT(YearUnitLabel, "年")
NORBEX_TEXT(MonthUnitLabel, "月")
NORBEX_TEXT(DayUnitLabel, "日")
NORBEX_TEXT(CloseMenu, "閉じる(&C)")
NORBEX_TEXT(PrintMenu, "印刷(&P)")
NORBEX_TEXT(RegisterMenu, "生年月日の登録(&R)")
NORBEX_TEXT(ThisMonthMenu, "今月(&T)")
NORBEX_TEXT(HelpMenu, "ヘルプ(&H)")
NORBEX_TEXT(AboutMenuItem, "バージョン情報(&A)…")

// The page's own labels: its register buttons, the names of the controls that have
// no visible caption, the menu and the picture, and the page's description.
NORBEX_TEXT(ImportRegisterLabel, "登録の読み込み")
NORBEX_TEXT(ExportRegisterLabel, "登録の書き出し")
NORBEX_TEXT(MainMenuLabel, "メニュー")
NORBEX_TEXT(BirthYearFieldLabel, "生年月日の年")
NORBEX_TEXT(BirthMonthFieldLabel, "生年月日の月")
NORBEX_TEXT(BirthDayFieldLabel, "生年月日の日")
NORBEX_TEXT(BirthEraLabel, "生年月日の元号")
NORBEX_TEXT(ExaminedYearFieldLabel, "調べる日の年")
NORBEX_TEXT(ExaminedMonthFieldLabel, "調べる日の月")
NORBEX_TEXT(ExaminedEraLabel, "調べる日の元号")
NORBEX_TEXT(RegisterListLabel, "登録した生年月日")
NORBEX_TEXT(ChartPictureLabel, "バイオリズムの図")
// The installed page's name on a home screen; its short name is the program's.
NORBEX_TEXT(InstalledName, "Norbex バイオリズムと干支")
NORBEX_TEXT(PageDescription, "生年月日と調べる月から、バイオリズムと干支・天中殺を1か月の図に表します。")
// The page's offer, once a newer build of it has arrived while it is open.
NORBEX_TEXT(NewBuildOffer, "新しいバージョンがあります。押すと読み込み直します。")

// The name dialog of registering, and the buttons of every dialog.
NORBEX_TEXT(NameDialogCaption, "生年月日の登録")
NORBEX_TEXT(NameFieldLabel, "氏名（省略可）")
NORBEX_TEXT(OkButton, "OK")
NORBEX_TEXT(CancelButton, "キャンセル")

// The input check: the message box, and the note drawn over the picture under it.
NORBEX_TEXT(InputErrorMessage, "正しく入力してください。")
NORBEX_TEXT(InputMethodNote, "日本語変換文字ではなくて、直接入力で数字を入力してください。")
NORBEX_TEXT(DigitsOnlyNote, "半角の数字（0～9）だけで入力してください。")
NORBEX_TEXT(RefusalMessage, "調べる日は、生年月日より後にしてください。")
// {0} the field's name (生年月日の年, ...), {1} the largest number a field holds.
NORBEX_TEXT(NotIntegerMessage, "{0}に数字を入力してください。")
NORBEX_TEXT(TooLargeMessage, "{0}の数が大きすぎます（{1}まで）。")
// {0} and {1}: the first and last month, or day, or Gregorian year of the range; {2}
// the field's date (生年月日, 調べる日).
NORBEX_TEXT(MonthRangeMessage, "{2}の月は{0}から{1}までの数字で入力してください。")
NORBEX_TEXT(DayRangeMessage, "{2}の日は{0}から{1}までの数字で入力してください。")
NORBEX_TEXT(YearRangeMessage, "{2}の年は西暦{0}年から{1}年までの年で入力してください。")
// A text the user typed, as a message quotes it.
NORBEX_TEXT(QuotedText, "'{0}'")
// Where a long text quoted in a message is cut.
NORBEX_TEXT(CutMark, "…")

// The register file's messages: {0} the file or folder; {1} a cause below, or
// nothing; {2} OldContentKeptSentence, or nothing.
NORBEX_TEXT(NotReadMessage, "生年月日の登録ファイル {0} を読み込めませんでした。{1}")
NORBEX_TEXT(FolderNotCreatedMessage, "生年月日の登録ファイルのフォルダ {0} を作成できませんでした。")
NORBEX_TEXT(NotCreatedMessage, "生年月日の登録ファイル {0} を作成できませんでした。{1}")
NORBEX_TEXT(NotOverwrittenMessage, "生年月日の登録ファイル {0} を読み込めないため、上書きしませんでした。{2}")
NORBEX_TEXT(NotWrittenMessage, "生年月日の登録ファイル {0} に書き込めませんでした。{1}{2}")
NORBEX_TEXT(NotReplacedMessage, "生年月日の登録ファイル {0} を新しい内容に置き換えられませんでした。{2}")
NORBEX_TEXT(NotRegularFileCause, "通常のファイルではありません。")
NORBEX_TEXT(DanglingLinkCause, "リンク先のファイルがありません。")
NORBEX_TEXT(LineTooLongCause, "長すぎる行があるか、読み込みの途中でエラーが発生しました。")
NORBEX_TEXT(FileLockedCause, "ファイルが書き込み禁止になっています。")
NORBEX_TEXT(NoTemporaryFileCause, "同じフォルダに一時ファイルを作成できません。")
NORBEX_TEXT(WriteBrokeOffCause, "書き込みの途中でエラーが発生しました。")
NORBEX_TEXT(NotReplacedCause, "書き込んだ内容でファイルを置き換えられません。")
NORBEX_TEXT(OldContentKeptSentence, "以前の内容はそのまま残っています。")
NORBEX_TEXT(ImportQuestion, "登録を読み込んだファイルの内容で置き換えますか？")
// Tidying the register from its list: {0} an entry's label.
NORBEX_TEXT(RemoveQuestion, "{0}を登録から削除しますか？")
NORBEX_TEXT(RenameMenu, "名前の変更(&M)…")
NORBEX_TEXT(RemoveMenu, "登録から削除(&D)…")
// Why an imported file is not taken, after NotReadMessage; {0} a line's number.
NORBEX_TEXT(ImportEmptyCause, "ファイルが空です。登録は変わっていません。")
NORBEX_TEXT(ImportBadLineCause, "{0}行目を生年月日の登録として読めません。登録は変わっていません。")
NORBEX_TEXT(ImportNoEndMarkCause, "登録の終わりを示す「*」の行がありません。登録は変わっていません。")
NORBEX_TEXT(ImportNoEntryCause, "生年月日の登録がありません。登録は変わっていません。")
// An imported file of more entries than a register keeps: {0} the file, {1} its
// entries, {2} those kept.
NORBEX_TEXT(ImportKeptNewestMessage, "{0} の{1}件の登録のうち、新しい{2}件を読み込みました。")
// The register file of more entries than it keeps, read: {0} the file, {1} its
// entries, {2} those kept.
NORBEX_TEXT(RegisterKeptNewestMessage,
            "生年月日の登録ファイル {0} の{1}件の登録のうち、新しい{2}件を読み込みました。"
            "ほかの登録は、次に保存するときにファイルから消えます。")
// The browser's storage: refused, full, and each registration while it is refused.
NORBEX_TEXT(StorageUnavailableMessage,
            "このブラウザでは登録を保存できません。登録はこのページを閉じるまでの間だけ残ります。")
NORBEX_TEXT(StorageFullMessage, "ブラウザの保存領域がいっぱいのため、登録を保存できませんでした。")
NORBEX_TEXT(NotStoredMessage, "登録はこのブラウザに保存されていません。このページを閉じるまでの間だけ残ります。")
// A register entry in the list: {0} the name, {1} the date.
NORBEX_TEXT(NamedEntryLabel, "{0}（{1}）")

// Errors of the window and of printing: {0} the printer or file printed to.
NORBEX_TEXT(OutOfMemoryMessage, "メモリが不足しています。")
NORBEX_TEXT(UnknownErrorMessage, "不明なエラーが発生しました。")
NORBEX_TEXT(UnnamedPrinter, "プリンター")
NORBEX_TEXT(PrintNotStartedMessage, "{0} への印刷を開始できませんでした。")
NORBEX_TEXT(PrintNotFinishedMessage, "{0} への印刷を完了できませんでした。")
NORBEX_TEXT(PrintFileNotWrittenMessage, "{0} への印刷を完了できませんでした。ファイルに書き込めません。")

// The chart: the zone arrows, the 天中殺 rows' marks, today's legend, the note after a
// refused month.
NORBEX_TEXT(StableHighZone, "(+)安定期")
NORBEX_TEXT(UnstableZone, "不安定期")
NORBEX_TEXT(StableLowZone, "(-)安定期")
NORBEX_TEXT(CriticalZone, "要注意日")
NORBEX_TEXT(TenchusatsuMark1, "天")
NORBEX_TEXT(TenchusatsuMark2, "中")
NORBEX_TEXT(TenchusatsuMark3, "殺")
NORBEX_TEXT(TodayLegend, "今日")
NORBEX_TEXT(RefusalNote, "正しい年月を入力してください。")

// The chart's notes and lines. Dates: {0} month, {1} day; a date in another year gets
// the year before it.
NORBEX_TEXT(MonthDay, "{0}月{1}日")
NORBEX_TEXT(NextYearDate, "翌年{0}")
NORBEX_TEXT(PreviousYearDate, "前年{0}")
NORBEX_TEXT(OtherYearDate, "{0}年{1}")
NORBEX_TEXT(TenchusatsuMonthNote, "今月は、月運天中殺です。")
NORBEX_TEXT(TenchusatsuYearNote, "今年は、年運天中殺です。")
// Where the solar terms are not computed, the notes say how the period is counted:
// {0} the month of the 立春 that opens a year.
NORBEX_TEXT(TenchusatsuMonthsRule, "（正しくは、上旬節入りから、翌月上旬節入りの前日まで）")
NORBEX_TEXT(TenchusatsuYearRule, "（正しくは、{0}月立春から、翌年{0}月節分まで）")
// {0} the first day, {1} its 節, {2} the last day.
NORBEX_TEXT(TenchusatsuMonthsPeriod, "（正しくは、{0}の{1}から、{2}まで）")
NORBEX_TEXT(TenchusatsuYearPeriod, "（正しくは、{0}の{1}から、{2}の節分まで）")
// {0} the last day, {1} the day after, {2} its 節.
NORBEX_TEXT(TenchusatsuMonthsEndingNote, "{0}までは、月運天中殺です。（{1}の{2}まで）")
NORBEX_TEXT(TenchusatsuYearEndingNote, "{0}の節分までは、年運天中殺です。")
// {0} the year's stem and branch.
NORBEX_TEXT(YearLine, "今年は、{0}です。")
// {0} and {1}: the pair's two branches.
NORBEX_TEXT(TenchusatsuGroup, "{0}{1}天中殺")
// The 節入り label: {0} the 節; the time to the hour, {0} the hour.
NORBEX_TEXT(SetsuIriLabel, "{0}の節入り")
NORBEX_TEXT(AboutHour, "{0}時頃")

// The printed title: {0} the name, {1} the birth year after its era's name, {2} the
// birth month, {3} the birth day, {4} the age, {5} the examined year, {6} its month.
NORBEX_TEXT(TitleLine, "{0}さん（{1}年{2}月{3}日生まれ、{4}才）の{5}年{6}月のリズムです。")
// The name's place when no name is registered, to be written by hand.
NORBEX_TEXT(NoName, "○○")

// A day in words: {0} year, {1} month, {2} day, {3} weekday; the pillars, {0} stem
// and {1} branch; a percentage, {0} its magnitude; the gap between the parts.
NORBEX_TEXT(DayDate, "{0}年{1}月{2}日（{3}）")
NORBEX_TEXT(YearPillar, "{0}{1}年")
NORBEX_TEXT(MonthPillar, "{0}{1}月")
NORBEX_TEXT(DayPillar, "{0}{1}日")
NORBEX_TEXT(Percent, "{0}%")
NORBEX_TEXT(NegativePercent, "−{0}%")
NORBEX_TEXT(WordsGap, "　")
NORBEX_TEXT(TenchusatsuDayWord, "天中殺")
NORBEX_TEXT(TenchusatsuMonthWord, "月運天中殺")
NORBEX_TEXT(TenchusatsuYearWord, "年運天中殺")
// The critical marks of a day: {0} the cycles' names, joined by the mark between them.
NORBEX_TEXT(CriticalDayWords, "要注意日（{0}）")
NORBEX_TEXT(CriticalCyclesJoin, "・")
// The page's list of the examined month's days.
NORBEX_TEXT(DayListLabel, "この月の毎日")

// The About box: {0} the program's name; the heading, {1} the version; the solar
// terms' years {0} to {1}, the accuracy in seconds {2} and the count of published
// moments matched {3}; the holiday law's year {0}, month {1} and day {2}. "\n" breaks
// a line within a paragraph.
NORBEX_TEXT(AboutCaption, "{0} のバージョン情報")
NORBEX_TEXT(AboutHeading, "{0} {1}")
NORBEX_TEXT(AboutPurpose, "生年月日と調べる月から、その人のバイオリズムと干支の暦を\n一か月の表に描きます。")
NORBEX_TEXT(AboutSolarTerms,
            "二十四節気の時刻は、{0}〜{1}年について地球時（TT）で\n{2}秒以内の精度で計算します。"
            "公表されている節入りの時刻\n{3}件は、分の単位まですべて一致します。")
NORBEX_TEXT(AboutHolidays, "国民の祝日・休日は、{0}年{1}月{2}日以降について示します。")
NORBEX_TEXT(AboutLicence, "MIT ライセンスのフリーソフトウェアです。")

// The command line: {0} the first and {1} the last year of the almanac; {2} the
// text typed; {0} an argument as quoted.
NORBEX_TEXT(Usage,
            "使い方: norbex [--almanac YEAR | --days YEAR | -h | --help | -v | --version]\n"
            "       norbex --ics --birth YYYY-MM-DD [--name NAME] [--from YYYY-MM] [--months N]\n"
            "              [--alarm HH:MM] [--alarm-kinds LIST] [--tz ZONE] [--koyomi] [-o FILE]\n"
            "       norbex --year YYYY --birth YYYY-MM-DD [--name NAME] -o FILE.pdf\n"
            "  （引数なし）    今月のチャートのウィンドウを開きます\n"
            "  --almanac YEAR  YEAR 年（{0}〜{1}）の二十四節気の日時（日本時間、秒未満切り捨て）、\n"
            "                  国民の祝日・休日と新月の日時（日本時間、分未満切り捨て）を一行ずつ表示します\n"
            "  --days YEAR     YEAR 年（{0}〜{1}）の毎日の旧暦、六曜、選日、雑節と正午の月齢を\n"
            "                  CSV で表示します\n"
            "  --ics           要注意日、天中殺、月運天中殺、年運天中殺を iCalendar（.ics）で書き出します\n"
            "    --birth       生年月日（{2}〜{3}年）\n"
            "    --name        カレンダーと各予定の名前にする氏名\n"
            "    --from        最初の月（省略時は今月）\n"
            "    --months      月数（{4}〜{5}、省略時は {6}）\n"
            "    --alarm       その日の HH:MM に通知します\n"
            "    --alarm-kinds LIST  通知する日の種類をコンマで区切って指定します: critical（要注意日）、\n"
            "                  tenchusatsu（天中殺）、tenchusatsu-month（月運天中殺）、tenchusatsu-year\n"
            "                  （年運天中殺）、tensha（天赦日）、ichiryu（一粒万倍日）、taian（大安）。\n"
            "                  省略時は critical,tenchusatsu,tenchusatsu-month,tenchusatsu-year、空なら通知しません\n"
            "    --tz ZONE     通知の時刻を ZONE（Asia/Tokyo のような名前）の時刻にします（省略時はシステムの時間帯）\n"
            "    --koyomi      天赦日、一粒万倍日、大安も書き出します\n"
            "    -o FILE       FILE に書き出します（省略時は標準出力）\n"
            "  --year YYYY     YYYY 年の一年を一枚の PDF に描きます\n"
            "  -h, --help      この使い方を表示します\n"
            "  -v, --version   バージョンを表示します\n"
            "Qt のオプション（-platform NAME、-style NAME など）はウィンドウに渡します。\n"
            "それ以外の -- で始まる引数はエラーです。\n")
NORBEX_TEXT(AlmanacYearError, "年は {0} から {1} までの数字で指定してください: {2}")
// {0}, {1}: the options' names.
NORBEX_TEXT(AlmanacTwiceError, "{0} は一度だけ指定してください")
NORBEX_TEXT(AlmanacYearMissingError, "{0} の後に年を指定してください（例: {0} 2026）")
NORBEX_TEXT(YearOptionsTogetherError, "{0} と {1} は一緒に指定できません")
NORBEX_TEXT(UnknownOptionError, "知らないオプションです: {0}（使い方は --help）")
// {0}: the option's name; {1}: the argument as quoted.
NORBEX_TEXT(AlmanacStrayError, "{0} には余分な引数です: {1}")
NORBEX_TEXT(OutputNotWrittenError, "出力を書き込めませんでした")
// The calendar export and the year page: {0} the option; {1} the argument as quoted;
// {2} and {3} the first and last year or count.
NORBEX_TEXT(PlanDateError, "{0} には {2}〜{3}年の日付を YYYY-MM-DD の形で指定してください: {1}")
NORBEX_TEXT(PlanMonthError, "{0} には {2}〜{3}年の年月を YYYY-MM の形で指定してください: {1}")
NORBEX_TEXT(PlanYearError, "{0} には {2}〜{3} の年を指定してください: {1}")
NORBEX_TEXT(PlanMonthsError, "{0} には {2}〜{3} の月数を指定してください: {1}")
NORBEX_TEXT(PlanAlarmError, "{0} には 00:00〜23:59 の時刻を HH:MM の形で指定してください: {1}")
// {2}: the kinds' keys, joined by commas.
NORBEX_TEXT(PlanAlarmKindsError, "{0} には {2} から選んでコンマで区切って指定してください: {1}")
NORBEX_TEXT(PlanZoneError, "{0} には Asia/Tokyo のようなタイムゾーンの名前を指定してください: {1}")
NORBEX_TEXT(PlanValueMissingError, "{0} の後に値を指定してください")
NORBEX_TEXT(PlanBirthMissingError, "{0} には --birth YYYY-MM-DD を指定してください")
NORBEX_TEXT(PlanOutputMissingError, "{0} には -o FILE.pdf を指定してください")
NORBEX_TEXT(PlanOutputEmptyError, "{0} にはファイルの名前を指定してください（標準出力は -）")
NORBEX_TEXT(PlanOptionAloneError, "{0} は --ics か --year と一緒に指定してください")
// {0} the first month's year, {1} its month, {2} how many months.
NORBEX_TEXT(NoEventsMessage, "{0}年{1}月から{2}か月の間には、書き出す日がありません。")
// {0} the file.
NORBEX_TEXT(FileNotWrittenError, "{0} に書き込めませんでした")

// The calendar export (a critical day is titled as the day's words name it): the
// calendar's name, {0} the person's name or birth date; a void period's
// description, {0} its first and {1} its last day.
NORBEX_TEXT(CalendarName, "{0}さんのバイオリズムと天中殺")
NORBEX_TEXT(UnnamedCalendarName, "{0}生まれのバイオリズムと天中殺")
NORBEX_TEXT(PeriodDescription, "{0}から{1}まで")
// An event's title with the person's name: {0} the name, {1} the event's own title.
NORBEX_TEXT(NamedEventSummary, "{0} {1}")
// The year's page: its title, {0} the name, {1} .. {3} the birth date (the year after
// its era's name), {4} the year;
// a month's label, {0} its number. The legend names the bars with the chart's words.
NORBEX_TEXT(YearTitleLine, "{0}さん（{1}年{2}月{3}日生まれ）の{4}年です。")
NORBEX_TEXT(YearMonthLabel, "{0}月")
// The window's planning commands and the export dialog; {0} the year of the year view.
NORBEX_TEXT(ExportCalendarMenu, "カレンダーに書き出し(&E)")
NORBEX_TEXT(YearViewMenu, "年間表示(&Y)")
NORBEX_TEXT(CalendarDialogCaption, "カレンダーに書き出し")
NORBEX_TEXT(CalendarFromLabel, "最初の月")
NORBEX_TEXT(CalendarMonthsLabel, "月数")
NORBEX_TEXT(CalendarAlmanacLabel, "天赦日・一粒万倍日・大安も書き出す")
NORBEX_TEXT(CalendarAlarmLabel, "通知する時刻")
// The kinds a reminder goes on, as the dialog offers them.
NORBEX_TEXT(CalendarAlarmKindsLabel, "通知する日")
NORBEX_TEXT(AlarmKindCritical, "要注意日")
NORBEX_TEXT(AlarmKindTenchusatsu, "天中殺")
NORBEX_TEXT(AlarmKindTenchusatsuMonth, "月運天中殺")
NORBEX_TEXT(AlarmKindTenchusatsuYear, "年運天中殺")
NORBEX_TEXT(AlarmKindTensha, "天赦日")
NORBEX_TEXT(AlarmKindIchiryu, "一粒万倍日")
NORBEX_TEXT(AlarmKindTaian, "大安")
// The dialog's refusals: {0} the field's label, {2} and {3} the first and last year or
// count.
NORBEX_TEXT(CalendarFromError, "{0}には、{2}年1月から{3}年12月までの年月を「年-月」の形で入力してください。")
NORBEX_TEXT(CalendarMonthsError, "{0}には、{2}から{3}までの数字を入力してください。")
NORBEX_TEXT(CalendarAlarmError, "{0}には、0:00から23:59までの時刻を「時:分」の形で入力してください。")
NORBEX_TEXT(CalendarAlarmKindsError, "{0}には、{2}から選んでください。")
NORBEX_TEXT(CalendarFileFilter, "iCalendar (*.ics)")
NORBEX_TEXT(YearViewCaption, "西暦{0}年の一年")
NORBEX_TEXT(CalendarShareButton, "共有")
NORBEX_TEXT(CloseButton, "閉じる")
NORBEX_TEXT(YearPictureLabel, "一年の表")

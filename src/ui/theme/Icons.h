#pragma once

// Code points of the Material Icons font, drawn through IconFont.
namespace Icons {
inline constexpr char16_t accountBalance = 0xe84f; // bank building
inline constexpr char16_t add = 0xe145;
inline constexpr char16_t addCircle = 0xe147;
inline constexpr char16_t arrowBack = 0xe5c4;
inline constexpr char16_t arrowDownward = 0xe5db;
inline constexpr char16_t arrowUpward = 0xe5d8;
inline constexpr char16_t backup = 0xe864;
inline constexpr char16_t bookmark = 0xe866;
inline constexpr char16_t calculate = 0xea5f;
inline constexpr char16_t calendarToday = 0xe935;
inline constexpr char16_t category = 0xe574;
inline constexpr char16_t check = 0xe5ca;
inline constexpr char16_t chevronLeft = 0xe5cb;
inline constexpr char16_t chevronRight = 0xe5cc;
inline constexpr char16_t close = 0xe5cd;
inline constexpr char16_t currencyExchange = 0xeb70;
inline constexpr char16_t darkMode = 0xe51c;
inline constexpr char16_t dashboard = 0xe871;
inline constexpr char16_t dateRange = 0xe916;
inline constexpr char16_t download = 0xf090;
inline constexpr char16_t editCalendar = 0xe742;
inline constexpr char16_t error = 0xe000;
inline constexpr char16_t eventAvailable = 0xe614; // calendar with a check mark
inline constexpr char16_t eventBusy = 0xe615;      // calendar with a cross
inline constexpr char16_t eventRepeat = 0xeb7b;
inline constexpr char16_t expandMore = 0xe5cf; // the arrow of a drop-down
inline constexpr char16_t fileUpload = 0xe2c6; // arrow up from a tray
inline constexpr char16_t flag = 0xe153;
inline constexpr char16_t folder = 0xe2c7;
inline constexpr char16_t folderOpen = 0xe2c8;
inline constexpr char16_t functions = 0xe24a;       // sum sign
inline constexpr char16_t healthAndSafety = 0xe1d5; // shield with a cross
inline constexpr char16_t info = 0xe88e;
inline constexpr char16_t lock = 0xe897;
inline constexpr char16_t lockOpen = 0xe898;
inline constexpr char16_t moreVert = 0xe5d4;
inline constexpr char16_t receipt = 0xe8b0;
inline constexpr char16_t receiptLong = 0xef6e;
inline constexpr char16_t refresh = 0xe5d5;
inline constexpr char16_t remove = 0xe15b; // minus
inline constexpr char16_t removeCircleOutline = 0xe15d;
inline constexpr char16_t restore = 0xe8b3;
inline constexpr char16_t rocketLaunch = 0xeb9b;
inline constexpr char16_t save = 0xe161;
inline constexpr char16_t search = 0xe8b6;
inline constexpr char16_t settings = 0xe8b8;
inline constexpr char16_t share = 0xe80d;
inline constexpr char16_t storage = 0xe1db;
inline constexpr char16_t tableChart = 0xe265;
inline constexpr char16_t trendingUp = 0xe8e5;
inline constexpr char16_t tune = 0xe429;
inline constexpr char16_t wallet = 0xe850; // account_balance_wallet
inline constexpr char16_t warning = 0xe002;
} // namespace Icons

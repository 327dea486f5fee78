// The names of the numbered texts of text_table.cpp that the program uses: kText for labels,
// titles and the like, kMsg for messages and refusals. Each is the English base id; its German
// twin is LocalizedId(base, 1). The numbers appear here and in the table only.
#pragma once

// A table: one name a line, the English text aligned beside it.
// clang-format off
namespace zelta {

// The sports and the word each uses for its places.
inline constexpr int kTextBadminton = 40990;             // "Badminton"
inline constexpr int kTextPetanque = 41000;              // "Petanque"
inline constexpr int kTextSoccer = 41010;                // "Soccer"
inline constexpr int kTextTennis = 41020;                // "Tennis"
inline constexpr int kTextTableTennis = 41030;           // "Tabletennis"
inline constexpr int kTextSquash = 41040;                // "Squash"
inline constexpr int kTextVolleyball = 40250;            // "Volleyball"
inline constexpr int kTextDart = 41570;                  // "Dart"
inline constexpr int kTextCourt = 40540;                 // "Court" (German "Spielfeld")
inline constexpr int kTextTennisCourt = 40010;           // "Court" (German "Platz")
inline constexpr int kTextSquashCourt = 40020;           // "Court" (German "Court")
inline constexpr int kTextTableTennisTable = 40050;      // "Table"
inline constexpr int kTextLane = 40080;                  // "Lane"
inline constexpr int kTextPlayground = 40090;            // "Playground"
inline constexpr int kTextBoard = 41580;                 // "Board"

// The records and the navigation tree.
inline constexpr int kTextDiscipline = 40460;            // "Discipline"
inline constexpr int kTextDisciplines = 40470;           // "Disciplines"
inline constexpr int kTextPlayer = 40480;                // "Player"
inline constexpr int kTextPlayers = 40490;               // "Players"
inline constexpr int kTextClub = 40500;                  // "Club"
inline constexpr int kTextClubs = 40510;                 // "Clubs"
inline constexpr int kTextEntry = 40530;                 // "Entry"
inline constexpr int kTextEntries = 40950;               // "Entries"
inline constexpr int kTextTeams = 41220;                 // "Teams"
inline constexpr int kTextMatches = 40570;               // "Matches"
inline constexpr int kTextEntryFees = 40430;             // "Entry fees"
inline constexpr int kTextGroup = 40180;                 // "Group"
inline constexpr int kTextRound = 40120;                 // "Round"
inline constexpr int kTextPoule = 40130;                 // "Poule"
inline constexpr int kTextDraw = 40360;                  // "Draw"
inline constexpr int kTextRanking = 41240;               // "Ranking"
inline constexpr int kTextAllOf = 40450;                 // " A l l  %1"
inline constexpr int kTextBye = 41210;                   // "Bye"

// The fields of a club and a player.
inline constexpr int kTextName = 40580;                  // "Name"
inline constexpr int kTextContactPerson = 40620;         // "Contact person"
inline constexpr int kTextStreet = 40630;                // "Street"
inline constexpr int kTextCity = 40640;                  // "City, State, ZIP"
inline constexpr int kTextPhone = 40650;                 // "Phone"
inline constexpr int kTextFax = 40660;                   // "Fax"
inline constexpr int kTextRemark = 40670;                // "Remark"
inline constexpr int kTextSex = 40840;                   // "Sex"
inline constexpr int kTextInactive = 40190;              // "Inactive"

// The rows of the discipline settings and their choices.
inline constexpr int kTextPlayersPerEntry = 40830;       // "Players per entry"
inline constexpr int kTextTournamentSystem = 40850;      // "Tournament system"
inline constexpr int kTextSetsToWin = 40860;             // "Sets to win"
inline constexpr int kTextPointsPerSet = 40870;          // "Points per set"
inline constexpr int kTextEntryFee = 40920;              // "Entry fee"
inline constexpr int kTextFirst = 41490;                 // "First"
inline constexpr int kTextLast = 41460;                  // "Last"
inline constexpr int kTextNumberOfGroups = 40230;        // "Number of Groups"
inline constexpr int kTextNumberOfRounds = 40240;        // "Number of rounds"
inline constexpr int kTextTwoRounds = 40220;             // "Two rounds"
inline constexpr int kTextEliminationMode = 41330;       // "Elimination mode"
inline constexpr int kTextMen = 41080;                   // "Men"
inline constexpr int kTextWomen = 41090;                 // "Women"
inline constexpr int kTextMixed = 41100;                 // "Mixed"
inline constexpr int kTextAnySex = 40880;                // "Any"
inline constexpr int kTextRoundRobinSystem = 40370;      // "Round-robin system"
inline constexpr int kTextEliminationSystem = 40380;     // "Elimination system"
inline constexpr int kTextPoolSystem = 40390;            // "Poule system"
inline constexpr int kTextRoundSystem = 40400;           // "Round system"
inline constexpr int kTextSwissSystem = 40410;           // "Swiss ladder system"
inline constexpr int kTextMele = 40680;                  // "Mele"
inline constexpr int kTextSingleElimination = 41340;     // "Single Elimination"
inline constexpr int kTextDoubleElimination = 41350;     // "Double Elimination"
inline constexpr int kTextCompleteElimination = 41370;   // "Complete Elimination"
inline constexpr int kTextWithoutBhn = 41150;            // "Without BHN"
inline constexpr int kTextBhnLong = 41160;               // "BHN (Buchholz number)"
inline constexpr int kTextFbhnLong = 41170;              // "FBHN (Fein-Buchholznumber)"
inline constexpr int kTextYes = 40210;                   // "Yes"
inline constexpr int kTextNo = 40200;                    // "No"
inline constexpr int kTextBoarding = 40890;              // "Boarding"
inline constexpr int kTextRunning = 40900;               // "Running"
inline constexpr int kTextFinished = 40910;              // "Finished"

// The options of the tournament.
inline constexpr int kTextOptions = 40740;               // "Options"
inline constexpr int kTextSport = 41310;                 // "Sport"
inline constexpr int kTextLanguage = 40810;              // "Sprache" (the other language's word)
inline constexpr int kTextLanguageName = 40820;          // "English" (German "Deutsch")
inline constexpr int kTextAutosave = 41590;              // "Automatic save (min)"
inline constexpr int kTextNumberOfCourts = 40750;        // "Number of courts"
inline constexpr int kTextCourtNumbering = 40160;        // "Court number selection"
inline constexpr int kTextNoCourtNumbers = 41540;        // "no court numbers"
inline constexpr int kTextCourtsByZelta = 41550;         // "automatically by ZELTA"
inline constexpr int kTextCourtsByLeader = 41560;        // "by the tournament leader"
inline constexpr int kTextEntryNumbers = 40170;          // "Entry numbers"
inline constexpr int kTextRefereeForms = 40760;          // "Referee forms"
inline constexpr int kTextNoForms = 40780;               // "No forms"
inline constexpr int kTextFormsAfterDraw = 40790;        // "Print all after the draw"
inline constexpr int kTextFormAtMatchStart = 40800;      // "Print single at start of a match"
inline constexpr int kTextFormsPerPage = 40030;          // "Referee forms per page"

// Titles and column heads of the views and exports.
inline constexpr int kTextState = 40940;                 // "State"
inline constexpr int kTextRank = 40960;                  // "Rank"
inline constexpr int kTextSeed = 40690;                  // "Seed"
inline constexpr int kTextSum = 40980;                   // "Sum"
inline constexpr int kTextTime = 40730;                  // "Time"
inline constexpr int kTextGames = 41230;                 // "Games"
inline constexpr int kTextScore = 41270;                 // "Score"
inline constexpr int kTextBhn = 41250;                   // "BHN"
inline constexpr int kTextFbhn = 41260;                  // "fBHN"
inline constexpr int kTextMatch = 41280;                 // "Match"
inline constexpr int kTextGame = 41290;                  // "Game"
inline constexpr int kTextPoints = 41300;                // "Points"
inline constexpr int kTextReady = 41380;                 // "Ready"
inline constexpr int kTextBlocked = 41390;               // "Blocked"
inline constexpr int kTextBusy = 41530;                  // "Busy"
inline constexpr int kTextOpponent = 41410;              // "Opponent"
inline constexpr int kTextMatchOrderTitle = 41420;       // "Matchorder %1-group for entry number 1"
inline constexpr int kTextSeedTableTitle = 41430;        // "Seed and bye positions for %1-KO-Tree"
inline constexpr int kTextDrawMode = 41110;              // "Draw mode"
inline constexpr int kTextSeeded = 41130;                // "Seeded"
inline constexpr int kTextFooterMaker = 40560;           // "ZELTA tournament manager"
inline constexpr int kTextFooterHomePage = 41440;        // "" (no home page)

// Titles of questions and dialogs.
inline constexpr int kTextPleaseSelect = 40440;          // "Please select %1"
inline constexpr int kTextEnterPosition = 40110;         // "Please enter the position (top = 1)"
inline constexpr int kTextEnterGroupNumber = 40150;      // "Please enter the number of the group"
inline constexpr int kTextEnterResult = 40140;           // "Please enter the correct result"
inline constexpr int kTextEnterEntryCount = 41400;       // "Enter number of entries"
inline constexpr int kTextAllDataCorrect = 40350;        // "Are all data correct ?"
inline constexpr int kTextCertDiscipline = 61400;        // "Certificates: discipline"
inline constexpr int kTextCertFirstRank = 61410;         // "Certificates: first rank"
inline constexpr int kTextCertLastRank = 61420;          // "Certificates: last rank"
inline constexpr int kTextCertificates = 41450;          // "Certificates" (the dialog's title)
inline constexpr int kTextRanks = 41120;                 // "Ranks"

// The entry and transfer dialogs.
inline constexpr int kTextEntryNumber = 41500;           // "Entry number"
inline constexpr int kTextTransferOfEntries = 40000;     // "Transfer of Entries"
inline constexpr int kTextFrom = 40060;                  // "From "
inline constexpr int kTextTo = 40070;                    // "To "

// The desktop program's own words: files, the about and help windows, buttons.
inline constexpr int kTextSaveChanges = 61510;           // "Save changes to %1?"
inline constexpr int kTextUntitled = 61520;              // "Untitled"
inline constexpr int kTextFileFilter = 61530;            // "ZELTA tournaments (*.zlt)"
inline constexpr int kTextTextFilter = 61540;            // "Text Files (*.txt);;All Files (*)"
inline constexpr int kTextHtmlFilter = 61550;            // "HTML Files (*.htm);;All Files (*)"
inline constexpr int kTextVersion = 61700;               // "ZELTA     (Version 1.3)"
inline constexpr int kTextCopyright = 61710;             // "Copyright (C) 2025 The ZELTA ..."
inline constexpr int kTextContact = 61720;               // "Contact: through the project's ..."
inline constexpr int kTextHelpTitle = 61730;             // "ZELTA Help"
inline constexpr int kTextOk = 61740;                    // "OK"
inline constexpr int kTextCancel = 61750;                // "Cancel"
inline constexpr int kTextClose = 61760;                 // "Close"
inline constexpr int kTextBack = 61770;                  // "Back"
inline constexpr int kTextContents = 61780;              // "Contents"

// Messages about records: names, deletion, entries and their transfer.
inline constexpr int kMsgReallyDelete = 50010;           // "Do you really want to delete  %1 ?"
inline constexpr int kMsgDisciplineNameMissing = 50050;  // "Name of the discipline missing"
inline constexpr int kMsgDisciplineNameTaken = 50060;    // "A diszipline with this name is ..."
inline constexpr int kMsgPlayerNameMissing = 50090;      // "Name of the player missing"
inline constexpr int kMsgPlayerNameTaken = 50100;        // "A player with this name is already ..."
inline constexpr int kMsgPlayerTwiceInTeam = 50110;      // "Player %1 may not occur twice in a ..."
inline constexpr int kMsgPlayerInOtherClub = 50120;      // "Player %1 belongs already to ..."
inline constexpr int kMsgPlayerInDiscipline = 50130;     // "Player %1 is playing in discipline %2"
inline constexpr int kMsgIllegalSex = 50140;             // "Player %1 has an illegal sex"
inline constexpr int kMsgClubNameMissing = 50150;        // "Name of the club missing"
inline constexpr int kMsgClubNameTaken = 50160;          // "A club with this name is already ..."
inline constexpr int kMsgClubHasActivePlayers = 50230;   // "Club cannot be deleted, because ..."
inline constexpr int kMsgPlayerDeleted = 50340;          // "Player %1 has already been deleted"
inline constexpr int kMsgNoNewEntry = 50360;             // "No new entry allowed for this ..."
inline constexpr int kMsgTransferSizesDiffer = 50370;    // "Transfer not possible between ..."
inline constexpr int kMsgEntriesTransferred = 50380;     // "%1 entries transferred"
inline constexpr int kMsgSportChanged = 50260;           // "Changed to %1"
inline constexpr int kMsgCannotOpenFile = 50420;         // "File %s could not be opened!"

// Messages of the draw and the play.
inline constexpr int kMsgNoTeamEntered = 50020;          // "No team has been entered"
inline constexpr int kMsgTooFewEntries = 50080;          // "Before starting the draw you have ..."
inline constexpr int kMsgByeQuestion = 50210;            // "Shall the entry  %1  get the bye ..."
inline constexpr int kMsgNoMatchReady = 50220;           // "No match is ready to play"
inline constexpr int kMsgAlreadyRunning = 50240;         // "Discipline  %1  is already running"
inline constexpr int kMsgNumberBetween = 50250;          // "Please enter a number between %1 ..."
inline constexpr int kMsgIllegalResult = 50270;          // "Illegal result"
inline constexpr int kMsgNoRemis = 50280;                // "The result may not be remis"
inline constexpr int kMsgRoundFinished = 50290;          // "The round %1 of %2 is finished"
inline constexpr int kMsgNoMoreDraw = 50300;             // "There is no more draw possible"
inline constexpr int kMsgNewDraw = 50310;                // "New draw for the actual round ?"
inline constexpr int kMsgDisciplineFinished = 50320;     // "The discipline %1 is finished"
inline constexpr int kMsgPlayAgainst = 50330;            // "Should %1 play against %2 ?"
inline constexpr int kMsgNoRankings = 50350;             // "No rankings available"
inline constexpr int kMsgInvalidOpponent = 50390;        // "Invalid opponent in round %1"
inline constexpr int kMsgIllegalSeed = 50400;            // "Illegal Seed in row %1"
inline constexpr int kMsgIllegalBye = 50410;             // "Illegal bye position in row %1"
inline constexpr int kMsgNoDrawInPools = 50450;          // "A draw within the pools is not ..."

// Messages of reading and saving a tournament file.
inline constexpr int kMsgIllegalFileType = 50030;        // "Illegal file type"
inline constexpr int kMsgCannotReadFile = 60000;         // "File %1 could not be read: %2"
inline constexpr int kMsgFileDamaged = 60010;            // "File %1 is damaged: %2"
inline constexpr int kMsgCannotSaveFile = 60020;         // "File %1 could not be saved: %2"
inline constexpr int kMsgPlayersWithoutClub = 60030;     // "%1 player(s) of file %2 belong to ..."
inline constexpr int kMsgDrawUnreadable = 60040;         // "Discipline %1 has been started; ..."

// Why a file is damaged (the %2 of kMsgFileDamaged).
inline constexpr int kMsgFileEndsEarly = 60100;          // "the file ends too early (after %1 ..."
inline constexpr int kMsgUnknownClass = 60110;           // "unknown class name \"%1\""
inline constexpr int kMsgWrongSchema = 60120;            // "class %1 has schema %2 instead of 0"
inline constexpr int kMsgWrongClass = 60130;             // "class %1 where %2 was expected"
inline constexpr int kMsgBadReference = 60140;           // "invalid object reference %1 at byte %2"
inline constexpr int kMsgDuplicateNumber = 60150;        // "%1 number %2 occurs twice"
inline constexpr int kMsgMissingPlayer = 60160;          // "entry %1 refers to player number ..."
inline constexpr int kMsgTrailingBytes = 60170;          // "unexpected data after byte %1"
inline constexpr int kMsgBadUtf8 = 60180;                // "a text is not valid UTF-8 (before ..."
inline constexpr int kMsgBadValue = 60190;               // "invalid value %1 for %2 of %3"
inline constexpr int kMsgBadTextLength = 60200;          // "unknown text length form at byte %1"
// A list that has as many records as the file's 16-bit numbers can tell apart.
inline constexpr int kMsgListFull = 60210;               // "%1: a tournament file holds no more ..."

// Refusals of typed values.
inline constexpr int kMsgNameTooLong = 60300;            // "The name may have at most %1 ..."
inline constexpr int kMsgWholeNumber = 60310;            // "Please enter a whole number from ..."
inline constexpr int kMsgNoNumber = 60320;               // "Please enter a number"
inline constexpr int kMsgEmptyPlaceRange = 60330;        // "The range of places is empty"
inline constexpr int kMsgChooseBothDisciplines = 60340;  // "Please choose both disciplines"
inline constexpr int kMsgNoChoice = 60350;               // "\"%1\" is none of the choices"
inline constexpr int kMsgNoneOfChoices = 60360;          // "\"%1\" is none of: %2"
inline constexpr int kMsgNoClub = 60370;                 // "The tournament has no club"
inline constexpr int kMsgUnknown = 60390;                // "Unknown %1: %2"
inline constexpr int kMsgCannotChangeNow = 60490;        // "%1 cannot be changed now"
inline constexpr int kMsgCannotStore = 60590;            // "This value cannot be stored"
inline constexpr int kMsgNegativeFee = 60600;            // "The entry fee may not be negative"
inline constexpr int kMsgMixedNeedsTwo = 60610;          // "Mixed needs two players per entry"
inline constexpr int kMsgControlCharacters = 60620;      // "Please type no tabs, line breaks ..."
inline constexpr int kMsgCellReadOnly = 61500;           // "This cell cannot be changed"

// Refusals of starting a discipline and of the match commands.
inline constexpr int kMsgCannotStart = 60700;            // "This tournament system cannot be ..."
inline constexpr int kMsgDoubleKoTooSmall = 60710;       // "Double elimination needs at least ..."
inline constexpr int kMsgNotCorrectable = 60720;         // "The result of this match cannot be ..."
inline constexpr int kMsgNotStarted = 61000;             // "The discipline %1 has not been started"
inline constexpr int kMsgNoPlaces = 61010;               // "No entry of the discipline %1 has ..."
inline constexpr int kMsgWrongPlayerCount = 61020;       // "The discipline %1 takes %2 ..."
inline constexpr int kMsgNotReady = 61030;               // "This match is not ready to start"
inline constexpr int kMsgNotRunning = 61040;             // "This match is not running"
inline constexpr int kMsgOnlyRunningResults = 61050;     // "Results are entered only for ..."
inline constexpr int kMsgNoSuchView = 61060;             // "%1 has no %2 view: its system is %3"
inline constexpr int kMsgNoSuchIndex = 61090;            // "%1 has no %2 with --index %3 (%4)"
inline constexpr int kMsgTooManyDigits = 61070;          // "Please type no more than %1 digit(s)"
inline constexpr int kMsgResultInRoundView = 61080;      // "Results of this system are changed ..."
inline constexpr int kMsgEntryCountRange = 61110;        // "The number of entries must lie ..."
// "Please select the result of a finished match", worded a little differently in German by the
// elimination and Swiss views and by the group and pool tables.
inline constexpr int kMsgSelectFinishedResult = 61100;   // (elimination and Swiss views)
inline constexpr int kMsgSelectFinishedInTable = 61300;  // (group and pool tables)

// The referee forms and the printing of draws and lists.
inline constexpr int kTextWinner = 40040;                // "Winner"
inline constexpr int kTextReferee = 40100;               // "Referee"
inline constexpr int kTextSignatures = 41510;            // "Signatures"
inline constexpr int kTextDate = 41520;                  // "Date"
inline constexpr int kTextPrintingView = 61900;          // "Printing %1 (%2 of %3)"
inline constexpr int kMsgNoPrinterForms = 61910;         // "No printer is available. The referee forms stay ..."
inline constexpr int kTextFitToPageWidth = 61920;        // "&Fit to page width"

// What a program that ended without saving left, offered at the next start.
inline constexpr int kTextKeptStateTitle = 61930;        // "ZELTA ended without saving %1 ..."
inline constexpr int kTextKeptChanges = 61940;           // "The unsaved changes (kept %1)"
inline constexpr int kTextKeptSavedFile = 61950;         // "The last saved file %1"
inline constexpr int kTextKeptBackup = 61960;            // "Its backup copy %1"
inline constexpr int kTextKeptNothing = 61970;           // "A new tournament"
inline constexpr int kTextUnnamedTournament = 61980;     // "an unnamed tournament"

}  // namespace zelta
// clang-format on

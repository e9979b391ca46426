// Work-RAM addresses owned by the team panels and the squad loader: the two
// squad blocks of player names and the fields of the team records that the
// loader follows.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/commentary.h"
#include "port/wram/match_setup.h"
#include "port/wram/team_panels.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control
#include "recomp/modes/modes_wram.h"                                    // kMatchType
#include "recomp/script/script_wram.h"                                  // kMatchSetIndex
#include "recomp/services/services_wram.h"                              // kObjSlot

// ---- Team records ($0D00 team 1, $0E00 team 2): the team ids, port/wram/team_panels.h ----------

// ---- Squad blocks (bank $7E): kSquadBlock1, kSquadBlock2 in port/wram/team_panels.h ----------
constexpr uint16_t kSquadBlockLast = 0x009F;  // block-move count: 160 bytes

// ---- Cartridge tables ------------------------------------------------------------------------
constexpr uint32_t kSquadPointerTable = 0x878138;  // word per team id: bank-$87 address of its block

// ---- Team-panel state (low work RAM) ---------------------------------------------------------
constexpr WramField kPanelShown1 = 0x16DA;    // word: roster index x 2 on team 1's panel; $FFFF none
constexpr WramField kPanelShown2 = 0x16DC;    // word: the same for team 2
constexpr WramField kPanelIndex = 0x16E4;     // word: roster index x 2 of the player looked at
constexpr WramField kPanelPage = 0x16E2;      // word: his player page
constexpr WramField kPanelScratch = 0x16DE;   // word: the team id word, then the picture index x 2
constexpr WramField kPanelHold = 0x15B4;      // word: non-zero while the panel sequence runs
constexpr WramField kMatchCounterA = 0x00EE;  // word: match counter, cleared by the reset
constexpr WramField kMatchCounterB = 0x00F4;  // word: match counter, cleared by the reset
constexpr WramField kTeam1Player = 0x1ACC;    // word: page of team 1's current player
constexpr uint16_t kPanelFillWord = 0xFFFF;   // "none on show"
constexpr uint16_t kSpecialTypeNoPanel = 0x0005;
// Team 2's current player: the word +$2C of the record (at $1AA0 + n x $30)
// that the word per set index at $AEDD in the data bank ($81) names.
constexpr uint16_t kTeam2RecordTable = 0xAEDD;
constexpr uint16_t kDriverPlayerPage = 0x002C;

// ---- Line-up tables (bank $7E): per slot, bits 0-4 the roster index ---------------------------
constexpr uint32_t kLineup1 = 0x7E0000u | kLineup;
constexpr uint32_t kLineup2 = 0x7E0000u | kLineupTeam2;
constexpr uint16_t kRosterMask = 0x001F;

// ---- Team-panel player line and name rows ------------------------------------------------------
constexpr WramField kPanelSide = 0x16E0;      // word: panel being drawn: 0 left, 2 (any non-zero) right
constexpr WramField kPanelBookings = 0x16C2;  // word: booking count of the panel player
constexpr WramField kPanelLabel = 0x15BE;     // word: his label index (SquadRecord byte 5)
constexpr WramField kPanelRowUpper = 0x1CC0;  // 8 words: upper halves of a name's tall characters
constexpr WramField kPanelRowLower = 0x1CD0;  // 8 words: their lower halves
constexpr uint16_t kPanelRowSpan = 0x0010;    // bytes from one row to the next
constexpr uint16_t kPanelNameLength = 0x0008;

// Squad records (bank $7E): 10 bytes per roster index, team 1 then team 2.
constexpr uint32_t kSquadRecord1 = 0x7E0000u | kSquadRecords;
constexpr uint32_t kSquadRecord2 = 0x7E0000u | kSquadRecordsTeam2;
constexpr uint16_t kSquadRecordSize = 10;
constexpr uint32_t kSquadLabelByte = 5;     // the label index
constexpr uint32_t kSquadBookingsByte = 7;  // the bookings (two 4-bit counts), then byte 8

// Cartridge tables of the line: the picture table and the label pairs are
// read through the data bank ($81), the font from bank $87.
constexpr uint16_t kPanelPictureTable = 0x9419;  // word per picture index x 2: bank-$9A graphics
constexpr uint16_t kPanelLabelTable = 0x9421;    // two tile words per label index x 4
constexpr uint16_t kPanelFontTable = 0x8000;     // bank $87: upper and lower tile number per code
constexpr uint16_t kPanelFontBank = 0x8700;      // PEA operand: DB := $00, then $87
constexpr uint16_t kPanelTileBase = 0x2000;      // priority bit of every name tile

// VRAM word addresses of the two panels (BG3 map at $5800).
constexpr uint16_t kPanelNameLeft = 0x5B02;
constexpr uint16_t kPanelNameRight = 0x5B16;
constexpr uint16_t kPanelMapRow = 0x0020;
constexpr uint16_t kPanelPictureLeft = 0x5580;
constexpr uint16_t kPanelPictureRight = 0x5590;
constexpr uint16_t kPanelLabelLeft = 0x5B45;
constexpr uint16_t kPanelLabelRight = 0x5B59;
constexpr uint16_t kPanelPictureBytes = 0x0020;
constexpr uint16_t kPanelPictureBank = 0x009A;   // D+$00: source bank $9A, no extra VMAIN bits
constexpr uint16_t kPanelSideCodeLeft = 0x0090;  // D+$10 for the left panel
constexpr uint16_t kPanelSideCodeRight = 0x0098;

// Direct-page words of the line and name-row routines (D = $0000).
enum PanelDp : uint8_t {
  kPanelDpSource = 0x00,     // word: source bank of the picture transfer
  kPanelDpCount = 0x08,      // word: characters still to convert
  kPanelDpSpare = 0x0A,      // word: cleared by the name build
  kPanelDpSideCode = 0x10,   // word: $0090 left, $0098 right
  kPanelDpSquadBase = 0x16,  // word: bank-$7E address of the side's squad block
  kPanelDpUpper = 0x18,      // word: upper-half tile word; the booking count's low half
  kPanelDpRow = 0x1A,        // word: address of the row to send
  kPanelDpPair = 0x1E,       // word: the two bytes read at the current character
};
// Word +$30 of a player page (its byte +$31 picks the picture).
constexpr uint8_t kPagePictureWord = 0x30;

// ---- Marker tiles, booking marks, the goal-scorer line and the goal list ----------------------
constexpr WramField kTeam2Control = 0x0EA4;      // word: bit 15 set = the team's panel is the right one
constexpr WramField kBookedPlayer = 0x00C4;      // word: page of the player the booking concerns
constexpr WramField kLastToucher = 0x14FA;       // word: page of the last player to touch the ball
constexpr WramField kPanelSeqKind = 0x15A4;      // word: kind of the panel sequence; 0 = a goal
constexpr WramField kGoalLineFlags = 0x1CBE;     // word: byte +0 of the goal record being drawn
constexpr WramField kGoalLineWordsA = 0x16B0;    // 4 words cleared for each goal line
constexpr WramField kGoalLineWordsB = 0x16C4;    // 6 words cleared for each goal line
constexpr WramField kGoalLineWordsC = 0x1CB8;    // 2 words cleared for each goal line
constexpr WramField kGoalLineRecord = 0xD700;    // bank $7E word: the goal record number of the line
constexpr WramField kGoalLineRow = 0xD6FE;       // bank $7E word: the line x 4
constexpr uint16_t kMarkerRowLeft = 0x5B42;      // VRAM: row 26, columns 2-3 (left marker pair)
constexpr uint16_t kMarkerRowRight = 0x5B56;     // VRAM: row 26, columns 22-23
constexpr uint16_t kMarksLeft = 0x5B47;          // VRAM: row 26, columns 7-9 (left booking marks)
constexpr uint16_t kMarksRight = 0x5B5B;         // VRAM: row 26, columns 27-29
constexpr uint16_t kTileMark = 0x24D1;           // one booking (tile $D1, palette 1)
constexpr uint16_t kTileMarkOff = 0x24D0;        // four or more, or the flags byte's bit 7
constexpr uint32_t kSquadFlags1 = 0x7E3E07;      // team 1's squad records (10 bytes per roster index), byte 7
constexpr uint32_t kSquadFlags2 = 0x7E3ECF;      // team 2's
constexpr uint32_t kGoalScorerCount = 0x7E0000u | kScorerList;  // word: goals recorded in this match
constexpr uint32_t kGoalScorers = 0x7E0000u | kScorerBytes;     // one scorer byte per goal (bit 7: team 2)
constexpr uint32_t kGoalRecords = 0x7ED60C;      // 5 bytes per goal: scorer byte, scores, time
constexpr uint32_t kPanelTilemap = 0x7FF000;     // the panel box: 10 rows of 32 tile words
constexpr uint16_t kGoalLineVram = 0x9471;       // data bank $81: per line, two VRAM name fields
constexpr uint16_t kGoalLineWord = 0x9481;       // data bank $81: per line, a word for D+$10

// Fixed texts of the formatted-text markup: the reserved stand-in for an escaped
// backslash, the internal line-break command and every error message.
#pragma once

#include <string_view>

namespace RenderCore {

// "\\" in a text becomes this six-byte sequence (No-sign @#$& No-sign in cp1251)
// until plain text is reached; written as numbers so that it does not depend on
// the compiler's execution character set.
inline constexpr char kReservedBackslash[] = {char(0xB9), '@', '#', '$', '&', char(0xB9), '\0'};
inline constexpr std::string_view kReservedBackslashView(kReservedBackslash, 6);

// What CR LF becomes; a text cannot write it itself.
inline constexpr char kEnterCommand[] = "\\Enter{}";

// Normalisation errors.
inline constexpr char kMsgLoneSlash[] = "Введен одиночный слеш";
inline constexpr char kMsgSlashOrStyle[] = "Введен одиночный слеш или ошибка стиля";
inline constexpr char kMsgFontBracket[] = "Не хватает '[' в стиле \\font[...]{...}";
inline constexpr char kMsgStyle[] = "ОШИБКА в одном из стилей: курсив, жирный и т.д.";
inline constexpr char kMsgDoubleUnderline[] = "ОШИБКА в стиле с двойным подчеркиванием";
inline constexpr char kMsgFracFirstOpen[] = "Не хватает 1-ой '{' в конструкции 'дробь'";

// Errors found while a word is taken apart (measuring and drawing).
inline constexpr char kMsgNoOpen[] = " ОШИБКА: не хватает '{'.";
inline constexpr char kMsgNoClose[] = " ОШИБКА: не хватает '}'.";
inline constexpr char kMsgUnbalanced[] = " ОШИБКА: не хватает '}'";
inline constexpr char kMsgFracSecondOpen[] = " ОШИБКА: не хватает 2-ой '{' в конструкции 'дробь'.";
inline constexpr char kMsgFracSecondClose[] = "ОШИБКА: не хватает 2-ой '}' в конструкции 'дробь'.";
inline constexpr char kMsgFontCloseMeasuring[] = "ОШИБКА : не хватает ']'.";
inline constexpr char kMsgFontCloseDrawing[] = " ОШИБКА : не хватает ']'";
// Groups or scripts nested deeper than the layout keeps state for.
inline constexpr char kMsgTooDeep[] = " ОШИБКА: слишком глубокая вложенность.";

} // namespace RenderCore

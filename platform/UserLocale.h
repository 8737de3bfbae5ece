// GTK draws its own dialogs (files, fonts, printing) in the language of the
// process's locale, and the toolkit keeps GTK from setting one, so they stayed
// English whatever the user's language. The program's own texts are its own
// and do not follow the locale.
#pragma once

// Takes the user's locale for everything but numbers, before GTK starts (GTK
// reads its text direction then). Numbers stay in the C locale: the
// calibration is shown and every number read or written with a decimal
// point, whatever the user's locale writes.
void FollowTheUsersLocale();

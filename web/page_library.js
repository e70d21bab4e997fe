// The game's calls into its page (linked with --js-library): how the game ended, the words for a screen
// reader, what the game has come to, and the page's part of the keyboard. With no page (the tests under node)
// the words and the summary go nowhere and the keys are SDL's alone.
mergeInto(LibraryManager.library, {
  cimerpar_page_ended: function (status, line) {
    Module['onGameEnded'](status, line ? UTF8ToString(line) : '');
  },
  cimerpar_page_announce: function (text, length) {
    if (Module['onAnnounce']) Module['onAnnounce'](UTF8ToString(text, length));
  },
  cimerpar_page_show_play: function (inGame, cardsOnTable, questionShown, tries, seconds) {
    if (Module['onShowPlay']) {
      Module['onShowPlay']({
        inGame: inGame !== 0,
        cardsOnTable: cardsOnTable !== 0,
        questionShown: questionShown !== 0,
        tries: tries,
        seconds: seconds,
      });
    }
  },
  cimerpar_page_keys_focused: function () {
    return !Module['keysFocused'] || Module['keysFocused']() ? 1 : 0;
  },
  cimerpar_page_take_escape: function () {
    return Module['takeEscape'] && Module['takeEscape']() ? 1 : 0;
  },
});

// The game's calls into its page (linked with --js-library): how the game ended.
mergeInto(LibraryManager.library, {
  cimerpar_page_ended: function (status, line) {
    Module['onGameEnded'](status, line ? UTF8ToString(line) : '');
  },
});

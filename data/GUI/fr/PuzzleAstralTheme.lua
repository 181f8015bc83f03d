-- The sky dial, in French: the labels of GUI/Common/PuzzleAstralTheme.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  years = "Années",
  marks = "Repères",
  rule = "Tournez chaque anneau avec son bouton jusqu'à son repère (cochez Repères pour les voir). Quand les six y sont, réglez Années sur douze avec + et - : le cadran est alors réglé.",
  close = "Fermer",
}
dofile("GUI/Common/PuzzleAstralTheme.lua")

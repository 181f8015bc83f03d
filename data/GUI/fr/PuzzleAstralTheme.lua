-- The sky dial, in French: the labels of GUI/Common/PuzzleAstralTheme.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  years = "Années",
  marks = "Repères",
  rule = "Tournez chaque anneau jusqu'à ce qu'il soit sur son repère (cochez Repères pour les voir), puis comptez les années jusqu'à douze : chaque anneau garde son propre pas.",
  close = "Fermer",
}
dofile("GUI/Common/PuzzleAstralTheme.lua")

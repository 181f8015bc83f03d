-- The load menu, in French: the labels of GUI/Common/LoadingMenu.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  title = "Charger une partie",
  save = "Partie",
  desk = "Salle des cartes",
  empty = "Aucune partie",
  back = "Retour",
}
dofile("GUI/Common/LoadingMenu.lua")

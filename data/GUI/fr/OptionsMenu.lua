-- The options menu, in French: the labels of GUI/Common/OptionsMenu.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  title = "Options",
  music = "Musique",
  permanentHelp = "Toujours montrer les marqueurs",
  inverseLook = "Regard inversé : glisser à droite tourne à gauche",
  compassLook = "Regard à la boussole",
  credits = "Crédits",
  back = "Retour",
}
dofile("GUI/Common/OptionsMenu.lua")

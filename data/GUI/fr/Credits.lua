-- The credits, in French: the labels of GUI/Common/Credits.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  title = "L'Horloge des marées<br/>de Kerrow Holm",
  lines = "Un jeu d'exemple<br/>du moteur Orvendel<br/><br/>Histoire, lieux et énigmes<br/>par l'équipe d'Orvendel<br/><br/>Images, sons et musique<br/>faits à partir de code<br/>par nos propres outils<br/><br/>Polices<br/>DejaVu<br/><br/>Merci d'avoir joué",
  back = "Retour",
}
dofile("GUI/Common/Credits.lua")

-- The credits, in English: the labels of GUI/Common/Credits.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  title = "The Tide Clock of Kerrow Holm",
  lines = "A sample game<br/>of the Orvendel engine<br/><br/>Story, scenes and puzzles<br/>by the Orvendel team<br/><br/>Pictures, sounds and music<br/>made by our own tools from code<br/><br/>Fonts<br/>DejaVu<br/><br/>Thank you for playing",
  back = "Back",
}
dofile("GUI/Common/Credits.lua")

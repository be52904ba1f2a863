"""The sample's generated art: models, clips, controllers, stadium and sounds."""
